/*
 * Passes the levels kept in the key shared memory on to the hardware, next to fixed start values
 * for the UI layer, the CPU clock and the key layout.
 */
#include "device_setup.h"

#include "audio_volume.h"
#include "battery_switch_rumble.h"
#include "cpu_clock.h"
#include "display_control.h"
#include "key_layout.h"
#include "led_effects.h"

void setOpaqueUiLayer() { disp2_ui_transparent(0); }

void setupLeds(KeyShmInfo* keyShm) {
    SetKeyShm(keyShm, MONITOR_VOLUME_CHANGED, 0);
    const int level = GetKeyShm(keyShm, MONITOR_LED_BRIGHTNESS);
    // Switch and level must both be above 0: switch 1 with level 5 gives 5, switch 0 with level 5
    // gives 0.
    const bool on = GetKeyShm(keyShm, MONITOR_LED_SWITCH) > 0 && level > 0;
    setLEDScaleMax(on ? level : 0);
}

void setupCpu() { cpu_clock::scaleOnDemand(1200000, 2000000); }

void setupRumble(KeyShmInfo* keyShm) {
    rumbleOnOff(0);
    setRumbleLevel(GetKeyShm(keyShm, MONITOR_RUMBLE_LEVEL));
}

void restoreDeviceLevels(KeyShmInfo* keyShm) {
    sunxi_set_volume(GetKeyShm(keyShm, MONITOR_VOLUME));
    writeKeyLayout(0);
    setLCDBrightness(GetKeyShm(keyShm, MONITOR_BRIGHTNESS));
}
