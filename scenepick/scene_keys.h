// The switcher's own key codes and how SDL events become them: keyboard
// keys and gamepad buttons on release, hat directions, and stick pushes
// past half way, one stick key per 150 ms at most.
#pragma once

#include <SDL2/SDL.h>

// The same values as the UI toolkit's key codes 0 to 15.
enum ZORVIS_KEYS {
    QKEY_NONE = 0,
    QKEY_A,
    QKEY_B,
    QKEY_X,
    QKEY_Y,
    QKEY_UP,
    QKEY_DOWN,
    QKEY_LEFT,
    QKEY_RIGHT,
    QKEY_START,
    QKEY_SELECT_COIN,
    QKEY_MENU_KEY,
    QKEY_HOTKEY1,
    QKEY_HOTKEY2,
    QKEY_HOTKEY3,
    QKEY_HOTKEY4,
    QKEY_MAX_KEY,
};

// Lets a stick key through when more than 150 ms passed since the last one.
struct StickDebounce {
    unsigned long lastms = 0;  // time of day of the last stick key
    // A clock set back counts as time passed, so it never blocks the sticks.
    bool allow(unsigned long nowMs);
};

// The key an event makes (QKEY_NONE for most events); `nowMs` is the time
// of day, for the stick debounce.
int keyForEvent(const SDL_Event& event, StickDebounce& sticks, unsigned long nowMs);

// True for a gamepad button press or a hat leaving the centre: the events
// that click. The keyboard and the sticks stay silent.
bool eventClicks(const SDL_Event& event);
