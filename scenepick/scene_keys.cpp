/*
 * Maps SDL events to the switcher's key codes through two tables and two small decoders.
 * keyForEvent picks the path by event type; only stick events also pass through StickDebounce,
 * whose state the caller keeps. Unmapped input ends as QKEY_NONE. eventClicks is separate, since
 * the click comes on a button's press and the key on its release.
 */
#include "scene_keys.h"

namespace {

constexpr unsigned long kStickGapMs = 150;
// A stick counts once pushed past half its travel.
constexpr int kStickThreshold = 16384;

struct KeyCode {
    SDL_Keycode key;
    int code;
};

const KeyCode kKeyboard[] = {
    {SDLK_SPACE, QKEY_A},
    {SDLK_LCTRL, QKEY_B},
    {SDLK_LSHIFT, QKEY_X},
    {SDLK_LALT, QKEY_Y},
    {SDLK_UP, QKEY_UP},
    {SDLK_DOWN, QKEY_DOWN},
    {SDLK_LEFT, QKEY_LEFT},
    {SDLK_RIGHT, QKEY_RIGHT},
    {SDLK_RETURN, QKEY_START},
    {SDLK_RCTRL, QKEY_SELECT_COIN},
    {SDLK_ESCAPE, QKEY_MENU_KEY},
    {SDLK_TAB, QKEY_HOTKEY1},
    {SDLK_BACKSPACE, QKEY_HOTKEY2},
};

// Gamepad button number to key code.
const int kButtons[] = {QKEY_B,       QKEY_A,           QKEY_Y,     QKEY_X,       QKEY_HOTKEY1,
                        QKEY_HOTKEY2, QKEY_SELECT_COIN, QKEY_START, QKEY_MENU_KEY};

int keyboardKey(SDL_Keycode key) {
    for (const KeyCode& k : kKeyboard)
        if (k.key == key) return k.code;
    return QKEY_NONE;
}

// The value is a set of direction bits, so a diagonal matches none of the single directions.
int hatKey(Uint8 value) {
    switch (value) {
        case SDL_HAT_UP:
            return QKEY_UP;
        case SDL_HAT_RIGHT:
            return QKEY_RIGHT;
        case SDL_HAT_DOWN:
            return QKEY_DOWN;
        case SDL_HAT_LEFT:
            return QKEY_LEFT;
        default:
            return QKEY_NONE;  // the centre and the diagonals
    }
}

int stickKey(Uint8 axis, Sint16 value) {
    // The threshold itself does not count: 16384 gives no key, 16385 does.
    if (value <= kStickThreshold && value >= -kStickThreshold) return QKEY_NONE;
    bool positive = value > 0;
    if (axis == 0 || axis == 3) return positive ? QKEY_RIGHT : QKEY_LEFT;
    if (axis == 1 || axis == 4) return positive ? QKEY_DOWN : QKEY_UP;
    return QKEY_NONE;
}

}  // namespace

bool StickDebounce::allow(unsigned long nowMs) {
    // After a key at 1000, 1150 is refused and 1151 passes. The first test keeps the unsigned
    // subtraction from wrapping when the clock went back. A refusal leaves lastms alone, so steady
    // stick events still give a key after each gap.
    if (nowMs >= lastms && nowMs - lastms <= kStickGapMs) return false;
    lastms = nowMs;
    return true;
}

int keyForEvent(const SDL_Event& event, StickDebounce& sticks, unsigned long nowMs) {
    switch (event.type) {
        case SDL_KEYUP:
            return keyboardKey(event.key.keysym.sym);
        case SDL_JOYBUTTONUP:
            // Buttons beyond the table give no key instead of reading past its end.
            return event.jbutton.button < SDL_arraysize(kButtons) ? kButtons[event.jbutton.button] : QKEY_NONE;
        case SDL_JOYHATMOTION:
            return hatKey(event.jhat.value);
        case SDL_JOYAXISMOTION: {
            int key = stickKey(event.jaxis.axis, event.jaxis.value);
            // The key is tested first, so small movements near the centre do not restart the gap.
            return key != QKEY_NONE && sticks.allow(nowMs) ? key : QKEY_NONE;
        }
        default:
            return QKEY_NONE;
    }
}

bool eventClicks(const SDL_Event& event) {
    return event.type == SDL_JOYBUTTONDOWN || (event.type == SDL_JOYHATMOTION && event.jhat.value != SDL_HAT_CENTERED);
}
