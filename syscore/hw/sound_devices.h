// Whether the second sound card (the headphone output) is there: its
// device node exists and this process may read it.
#pragma once

namespace sound_devices {

bool secondCardReadable();

}  // namespace sound_devices
