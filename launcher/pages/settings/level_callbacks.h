// What applies a level row's new value (LevelCallback of level_handlers.h):
// the backlight, the LED scale, the background music. The motor's is in
// rumble_pulse.h.
#pragma once

#include "slotctl.h"

// The backlight for a brightness level.
int applyBacklight(KeyShmInfo* shm, int level);
// Stores the LED level; the LED scale takes it while the LED switch is on,
// else stays at 0. 1.
int set_led_brightness(KeyShmInfo* shm, int level);
// The music volume for a level of the "bgmvol" range (its maximum is the
// mixer's 64); the mixer's result.
int set_bgm_volume(KeyShmInfo* shm, int level);
