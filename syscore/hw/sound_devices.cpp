/*
 * Probes the second card's device node without opening it.
 */
#include "sound_devices.h"

#include <unistd.h>

namespace sound_devices {

bool secondCardReadable() { return access("/dev/dsp1", R_OK) == 0; }

}  // namespace sound_devices
