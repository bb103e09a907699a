// The Bluetooth headset's volume, set through the audio bridge's mixer
// tool. The name of its control is kept in a file, so every process that
// sets the volume finds it.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Sets the headset's control named in the control-name file. Always 0.
int sunxi_set_bt_volume(int level);
// Stores the headset's simple mixer control name in the control-name
// file. Always 0.
int create_bt_volume_dev(void);
// Deletes the control-name file. Always 0.
int remove_bt_volume_dev(void);

#ifdef __cplusplus
}
#endif

namespace bt_headset_volume {

// The headset's raw value for a volume level (0..20).
int headsetValue(int level);

}  // namespace bt_headset_volume
