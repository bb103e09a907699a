// From SDL events to key codes: the keyboard and gamepad tables, release
// versus press, hat and stick directions, the stick debounce and which
// events click.
#include "scene_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sets just the type and the key symbol, so no case here covers scancodes, modifiers or key
// repeat.
SDL_Event keyboard(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

// The type is a parameter because press and release of one button answer differently: button 1
// going down clicks without a key, going up it gives QKEY_A without a click.
SDL_Event button(Uint32 type, Uint8 number) {
    SDL_Event e{};
    e.type = type;
    e.jbutton.button = number;
    return e;
}

// The value is a bit mask of held directions, so SDL_HAT_RIGHTUP is SDL_HAT_RIGHT | SDL_HAT_UP,
// and one event type covers both pushing the hat and letting it centre.
SDL_Event hat(Uint8 value) {
    SDL_Event e{};
    e.type = SDL_JOYHATMOTION;
    e.jhat.value = value;
    return e;
}

// The value spans the whole Sint16 range, -32768 to 32767, so the negative side reaches one step
// further than the positive.
SDL_Event axis(Uint8 number, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.axis = number;
    e.jaxis.value = value;
    return e;
}

// The key code and the click are separate expectations: an event can give both (a hat push),
// either one alone, or neither. The text in what names the case when a check fails.
struct EventCase {
    const char* what;
    SDL_Event event;
    int key;
    bool clicks;
};

class EventKeys : public ::testing::TestWithParam<EventCase> {};

// Each case gets its own StickDebounce because all of them use the same time. With one shared
// object the second stick case would come 0 ms after the first and give QKEY_NONE. The click check
// takes the event alone, so the debounce has no say in it.
TEST_P(EventKeys, MapAndClick) {
    const EventCase& c = GetParam();
    StickDebounce fresh;
    EXPECT_EQ(keyForEvent(c.event, fresh, 1000000), c.key) << c.what;
    EXPECT_EQ(eventClicks(c.event), c.clicks) << c.what;
}

// Every mapped key is tried on release, and the Space pair shows that the press gives nothing, so
// one keystroke yields one code. Keyboard events do not click in either direction.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, EventKeys,
    ::testing::Values(EventCase{"Space up", keyboard(SDL_KEYUP, SDLK_SPACE), QKEY_A, false},
                      EventCase{"Space down: keys act on release", keyboard(SDL_KEYDOWN, SDLK_SPACE), QKEY_NONE, false},
                      EventCase{"left Ctrl", keyboard(SDL_KEYUP, SDLK_LCTRL), QKEY_B, false},
                      EventCase{"left Shift", keyboard(SDL_KEYUP, SDLK_LSHIFT), QKEY_X, false},
                      EventCase{"left Alt", keyboard(SDL_KEYUP, SDLK_LALT), QKEY_Y, false},
                      EventCase{"Up", keyboard(SDL_KEYUP, SDLK_UP), QKEY_UP, false},
                      EventCase{"Down", keyboard(SDL_KEYUP, SDLK_DOWN), QKEY_DOWN, false},
                      EventCase{"Left", keyboard(SDL_KEYUP, SDLK_LEFT), QKEY_LEFT, false},
                      EventCase{"Right", keyboard(SDL_KEYUP, SDLK_RIGHT), QKEY_RIGHT, false},
                      EventCase{"Return", keyboard(SDL_KEYUP, SDLK_RETURN), QKEY_START, false},
                      EventCase{"right Ctrl", keyboard(SDL_KEYUP, SDLK_RCTRL), QKEY_SELECT_COIN, false},
                      EventCase{"Escape", keyboard(SDL_KEYUP, SDLK_ESCAPE), QKEY_MENU_KEY, false},
                      EventCase{"Tab", keyboard(SDL_KEYUP, SDLK_TAB), QKEY_HOTKEY1, false},
                      EventCase{"Backspace", keyboard(SDL_KEYUP, SDLK_BACKSPACE), QKEY_HOTKEY2, false},
                      EventCase{"another key", keyboard(SDL_KEYUP, SDLK_a), QKEY_NONE, false}));

// Buttons click on the press and give their key on release, while a hat direction does both at
// once. A diagonal equals no single direction, so it has no key but still clicks. A stick must
// pass 16384, half of 32768, in either direction: 16384 and -16384 give nothing, 16385 gives
// QKEY_DOWN. Axes 0 and 3 are horizontal, 1 and 4 vertical; axis 2 gives no key even at full
// travel. The case at -32768 covers the one value whose negation does not fit a Sint16.
INSTANTIATE_TEST_SUITE_P(
    Gamepad, EventKeys,
    ::testing::Values(EventCase{"button 0 up", button(SDL_JOYBUTTONUP, 0), QKEY_B, false},
                      EventCase{"button 1 up", button(SDL_JOYBUTTONUP, 1), QKEY_A, false},
                      EventCase{"button 2 up", button(SDL_JOYBUTTONUP, 2), QKEY_Y, false},
                      EventCase{"button 3 up", button(SDL_JOYBUTTONUP, 3), QKEY_X, false},
                      EventCase{"button 4 up", button(SDL_JOYBUTTONUP, 4), QKEY_HOTKEY1, false},
                      EventCase{"button 5 up", button(SDL_JOYBUTTONUP, 5), QKEY_HOTKEY2, false},
                      EventCase{"button 6 up", button(SDL_JOYBUTTONUP, 6), QKEY_SELECT_COIN, false},
                      EventCase{"button 7 up", button(SDL_JOYBUTTONUP, 7), QKEY_START, false},
                      EventCase{"button 8 up", button(SDL_JOYBUTTONUP, 8), QKEY_MENU_KEY, false},
                      EventCase{"button 9 up", button(SDL_JOYBUTTONUP, 9), QKEY_NONE, false},
                      EventCase{"button press clicks, no key", button(SDL_JOYBUTTONDOWN, 1), QKEY_NONE, true},
                      EventCase{"hat up", hat(SDL_HAT_UP), QKEY_UP, true},
                      EventCase{"hat right", hat(SDL_HAT_RIGHT), QKEY_RIGHT, true},
                      EventCase{"hat down", hat(SDL_HAT_DOWN), QKEY_DOWN, true},
                      EventCase{"hat left", hat(SDL_HAT_LEFT), QKEY_LEFT, true},
                      EventCase{"hat diagonal clicks, no key", hat(SDL_HAT_RIGHTUP), QKEY_NONE, true},
                      EventCase{"hat centre", hat(SDL_HAT_CENTERED), QKEY_NONE, false},
                      EventCase{"stick 0 right", axis(0, 20000), QKEY_RIGHT, false},
                      EventCase{"stick 0 left", axis(0, -32768), QKEY_LEFT, false},
                      EventCase{"stick 3 right", axis(3, 32767), QKEY_RIGHT, false},
                      EventCase{"stick 3 left", axis(3, -20000), QKEY_LEFT, false},
                      EventCase{"stick 1 down", axis(1, 20000), QKEY_DOWN, false},
                      EventCase{"stick 1 up", axis(1, -20000), QKEY_UP, false},
                      EventCase{"stick 4 down", axis(4, 20000), QKEY_DOWN, false},
                      EventCase{"stick 4 up", axis(4, -20000), QKEY_UP, false},
                      EventCase{"stick at exactly half way", axis(1, 16384), QKEY_NONE, false},
                      EventCase{"stick just past half way", axis(1, 16385), QKEY_DOWN, false},
                      EventCase{"stick back at half way", axis(1, -16384), QKEY_NONE, false},
                      EventCase{"trigger axis 2", axis(2, 32767), QKEY_NONE, false}));

// One StickDebounce lives through all the steps, so each expectation depends on the steps before
// it and their order matters.
TEST(StickDebounce, OneStickKeyPer150ms) {
    StickDebounce sticks;
    struct Step {
        // Unsigned, so for the clock set back the difference 5000 - 10302 wraps to a huge gap
        // instead of turning negative.
        unsigned long at;
        Sint16 value;
        int key;
    };
    // The gap runs from the last push that gave a key, not from the last event. 10151 is 151 ms
    // after 10000 and passes; had the refused push at 10150 renewed the time, the gap would be 1
    // ms. Likewise 10302 is 151 ms after 10151, but would be only 102 ms after the small motion at
    // 10200. The push at 5000 becomes the new start, so 5100 is refused at 100 ms.
    const Step steps[] = {
        {10000, 30000, QKEY_DOWN},                            // the first push after start
        {10100, 30000, QKEY_NONE},                            // within 150 ms
        {10150, 30000, QKEY_NONE},                            // exactly 150 ms: not more
        {10151, 30000, QKEY_DOWN},                            // the first one after
        {10200, 100, QKEY_NONE},                              // a small motion neither counts nor renews the time
        {10302, -30000, QKEY_UP},  {5000, 30000, QKEY_DOWN},  // the clock set back does not block
        {5100, 30000, QKEY_NONE},                             // and the gap counts from there
    };
    for (const Step& s : steps) EXPECT_EQ(keyForEvent(axis(1, s.value), sticks, s.at), s.key) << "at " << s.at;
}

// All four events fall within 3 ms, far inside the stick's 150 ms, so any debounce applied to the
// other inputs would show up as QKEY_NONE.
TEST(StickDebounce, ButtonsAndHatsAreNotDebounced) {
    StickDebounce sticks;
    EXPECT_EQ(keyForEvent(axis(0, 30000), sticks, 1000), QKEY_RIGHT);
    EXPECT_EQ(keyForEvent(hat(SDL_HAT_DOWN), sticks, 1001), QKEY_DOWN);
    EXPECT_EQ(keyForEvent(button(SDL_JOYBUTTONUP, 1), sticks, 1002), QKEY_A);
    EXPECT_EQ(keyForEvent(keyboard(SDL_KEYUP, SDLK_UP), sticks, 1003), QKEY_UP);
    // The time is still that of the stick push: the hat, button and keyboard events do not renew
    // it either, so they cannot delay the next stick key.
    EXPECT_EQ(sticks.lastms, 1000u);
}

}  // namespace
