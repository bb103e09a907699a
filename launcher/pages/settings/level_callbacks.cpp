/*
 * Turns a row's level into what the backlight, the LEDs or the mixer take.
 */
#include "level_callbacks.h"

#include "display_control.h"
#include "led_effects.h"
#include "settings_table.h"

#include <SDL2/SDL_mixer.h>

namespace {

constexpr int kMusicVolumeMax = 64;

}  // namespace

int applyBacklight(KeyShmInfo*, int level) { return setLCDBrightness(level); }

int set_led_brightness(KeyShmInfo* shm, int level) {
    SetKeyShm(shm, MONITOR_LED_BRIGHTNESS, level);
    setLEDScaleMax(GetKeyShm(shm, MONITOR_LED_SWITCH) > 0 ? level : 0);
    return 1;
}

int set_bgm_volume(KeyShmInfo*, int level) {
    // Multiplying first keeps the integer division exact enough: level 10 of 20 gives 640 / 20 =
    // 32, while dividing first would give 0.
    return Mix_VolumeMusic(level * kMusicVolumeMax / settingInfo(SETTING_BGMVOL).maximum);
}
