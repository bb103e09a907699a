// System volume level (0..20) to the raw mixer values of the two sound
// cards and of a connected Bluetooth headset.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Sets card 0, card 1 when it is there, then the headset. Always 0.
int sunxi_set_volume(int level);
// Sets the headset's control named in the control-name file. Always 0.
int sunxi_set_bt_volume(int level);
// Stores the headset's simple mixer control name in the control-name
// file. Always 0.
int create_bt_volume_dev(void);
// Deletes the control-name file. Always 0.
int remove_bt_volume_dev(void);
// Start and end hooks of the callers; nothing to set up.
int sunxi_init(void);
int sunxi_uninit(void);
void enableSound(void);

#ifdef __cplusplus
}
#endif

namespace audio_volume {

// Raw values for a level, as the sound cards and the headset take them.
int cardZeroValue(int level);
int cardOneValue(int level);
int headsetValue(int level);

}  // namespace audio_volume
