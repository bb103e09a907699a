// How the factory test windows read input: each takes SDL's queue itself,
// waiting for a key release, a gamepad button release or a user event and
// dropping everything else, so that no event of another part (a card
// mount, a refresh) acts while a test is on top.
#pragma once

#include <SDL2/SDL.h>

// One such event into *event; false when none came within 100 ms, so the
// loop draws again meanwhile.
bool waitFactoryEvent(SDL_Event* event);

// The toolkit's code of such an event: SPACE is A, LCTRL B, LEFT and RIGHT
// themselves, a gamepad button its key (A 1, B 2), a user event its code;
// -1 for any other key.
int factoryCode(const SDL_Event& event);
