// The Rumble row's feedback: a change sets the motor's strength and runs
// the motor for 200 ms, so the player feels the new level. A second change
// within the pulse restarts it; closing the page, or the launcher, ends a
// running pulse at once, so the motor is never left on.
#pragma once

#include "slotctl.h"

#include <SDL2/SDL.h>

// The timer that ends a pulse; SDL's by default, replaced by tests.
struct RumbleTimer {
    SDL_TimerID (*add)(Uint32 ms, SDL_TimerCallback callback, void* param);
    SDL_bool (*remove)(SDL_TimerID id);
};
extern RumbleTimer gRumbleTimer;

// The Rumble row's LevelCallback: strength from the slot, motor on for
// 200 ms. 0.
int set_rumble_level(KeyShmInfo* shm, int level);
// Ends a running pulse: timer removed, motor off. Nothing when none runs.
void endRumblePulse();
