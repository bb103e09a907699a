// System volume level (the range of the "vol" setting) to the raw mixer
// values of the two sound cards and of a connected Bluetooth headset
// (bt_headset_volume.h).
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Sets card 0, card 1 when it is there, then the headset. Always 0.
int sunxi_set_volume(int level);
// Start and end hooks of the callers; nothing to set up.
int sunxi_init(void);
int sunxi_uninit(void);
void enableSound(void);

#ifdef __cplusplus
}
#endif

namespace audio_volume {

// Raw values for a level, as the two sound cards take them.
int cardZeroValue(int level);
int cardOneValue(int level);

}  // namespace audio_volume
