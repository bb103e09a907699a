/*
 * Filters SDL's queue down to releases and user events, then turns such an event into a key code.
 */
#include "factory_events.h"

#include "key_test_rules.h"
#include "zorvik_event.h"

bool waitFactoryEvent(SDL_Event* event) {
    for (;;) {
        // The 100 ms start anew after each dropped event, so steady unwanted input delays the
        // false.
        if (!SDL_WaitEventTimeout(event, 100)) return false;
        if (event->type == SDL_KEYUP || event->type == SDL_JOYBUTTONUP || event->type == SDL_USEREVENT) return true;
    }
}

int factoryCode(const SDL_Event& event) {
    if (event.type == SDL_JOYBUTTONUP) return joyButtonToKey(event.jbutton.button);
    if (event.type == SDL_USEREVENT) return event.user.code;
    // Other types are read as keyboard events, so pass just what waitFactoryEvent() accepted.
    switch (event.key.keysym.sym) {
        case SDLK_SPACE:
            return KEY_A;
        case SDLK_LCTRL:
            return KEY_B;
        case SDLK_LEFT:
            return KEY_LEFT;
        case SDLK_RIGHT:
            return KEY_RIGHT;
        default:
            return -1;
    }
}
