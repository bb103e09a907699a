/*
 * Puts SDL events on the queue, directly or through a virtual joystick, and checks the key code
 * wait_event gives for them. The input helpers drain the queue before they act, so the code
 * returned belongs to that one input. Held START and SELECT keys carry over from one call to the
 * next, which makes the order of presses and releases within a case part of what it tests. The
 * Gamepad fixture relies on wait_event itself to open and close gJoystick as the device comes and
 * goes.
 */
#include "key_click.h"
#include "ui_hooks.h"
#include "ui_test_support.h"
#include "zorvik_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The video driver posts events of its own; each case starts on an empty queue.
void pushKey(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    uitest::drainEvents();
    SDL_Event event;
    SDL_zero(event);
    event.type = type;
    event.key.keysym.sym = sym;
    event.key.repeat = repeat;
    SDL_PushEvent(&event);
}

int next() { return wait_event(nullptr); }

int keyDown(SDL_Keycode sym) {
    pushKey(SDL_KEYDOWN, sym);
    return next();
}

int keyUp(SDL_Keycode sym) {
    pushKey(SDL_KEYUP, sym);
    return next();
}

class Input : public ::testing::Test {
protected:
    // Gamepad inherits this, so it runs once for each of the two suites.
    static void SetUpTestSuite() { uitest::startScreen(); }
    void SetUp() override { uitest::drainEvents(); }
    // The hooks are global; one left set would react to the events of later cases.
    void TearDown() override { gUiHooks = UiHooks{}; }
};

TEST_F(Input, NoEventIsKeyNone) { EXPECT_EQ(wait_event(nullptr), KEY_NONE); }

TEST_F(Input, KeyboardMapping) {
    struct Case {
        Uint32 type;
        SDL_Keycode sym;
        int code;
    };
    // Arrows count when pressed and the other mapped keys when released, so a few rows test the
    // opposite edge and expect KEY_NONE. The Power row gives KEY_NONE because no powerKeyDown hook
    // is set here.
    const std::vector<Case> cases = {
        {SDL_KEYDOWN, SDLK_UP, KEY_UP},           {SDL_KEYDOWN, SDLK_DOWN, KEY_DOWN},
        {SDL_KEYDOWN, SDLK_LEFT, KEY_LEFT},       {SDL_KEYDOWN, SDLK_RIGHT, KEY_RIGHT},
        {SDL_KEYUP, SDLK_UP, KEY_NONE},           {SDL_KEYUP, SDLK_SPACE, KEY_A},
        {SDL_KEYDOWN, SDLK_SPACE, KEY_NONE},      {SDL_KEYUP, SDLK_LCTRL, KEY_B},
        {SDL_KEYUP, SDLK_LSHIFT, KEY_X},          {SDL_KEYUP, SDLK_LALT, KEY_Y},
        {SDL_KEYUP, SDLK_ESCAPE, KEY_MENU_KEY},   {SDL_KEYUP, SDLK_TAB, KEY_HOTKEY1},
        {SDL_KEYUP, SDLK_BACKSPACE, KEY_HOTKEY2}, {SDL_KEYUP, SDLK_RETURN, KEY_START},
        {SDL_KEYUP, SDLK_RCTRL, KEY_SELECT_COIN}, {SDL_KEYUP, SDLK_a, KEY_NONE},
        {SDL_KEYDOWN, SDLK_POWER, KEY_NONE},
    };
    for (const Case& c : cases) {
        pushKey(c.type, c.sym);
        EXPECT_EQ(next(), c.code) << SDL_GetKeyName(c.sym) << (c.type == SDL_KEYDOWN ? " down" : " up");
    }
    pushKey(SDL_KEYDOWN, SDLK_DOWN, 1);  // SDL's own repeat
    EXPECT_EQ(next(), KEY_DOWN);
}

// TAB pressed under START uses up both keys: neither release is reported. The flag must then be
// gone, so a plain START press and release counts again.
TEST_F(Input, ShoulderKeysWhileStartIsHeldSilenceBoth) {
    uitest::LogCapture log;
    EXPECT_EQ(keyDown(SDLK_RETURN), KEY_NONE);
    EXPECT_EQ(keyDown(SDLK_TAB), KEY_NONE);
    EXPECT_EQ(keyUp(SDLK_TAB), KEY_NONE);
    EXPECT_EQ(keyUp(SDLK_RETURN), KEY_NONE);
    EXPECT_NE(log.text().find("hotkey1 select=0, start=1\n"), std::string::npos);
    // The next START press is reported again.
    EXPECT_EQ(keyDown(SDLK_RETURN), KEY_NONE);
    EXPECT_EQ(keyUp(SDLK_RETURN), KEY_START);
}

TEST_F(Input, ShoulderKeyWhileSelectIsHeldIsSilentButSelectStillCounts) {
    keyDown(SDLK_RCTRL);
    keyDown(SDLK_TAB);
    EXPECT_EQ(keyUp(SDLK_TAB), KEY_NONE);
    EXPECT_EQ(keyUp(SDLK_RCTRL), KEY_SELECT_COIN);
    // SELECT is up by now, so TAB's release is reported again, even without a new press before it.
    EXPECT_EQ(keyUp(SDLK_TAB), KEY_HOTKEY1);
}

// BACKSPACE under START marks the combination as used. SELECT pressed and released while START is
// still down is therefore silent too, and only START's own release clears the mark, after which
// SELECT reports normally.
TEST_F(Input, SelectAfterAnAdjustmentUnderStartStaysSilentUntilStartIsReleased) {
    keyDown(SDLK_RETURN);
    keyDown(SDLK_BACKSPACE);
    keyUp(SDLK_BACKSPACE);
    keyDown(SDLK_RCTRL);
    EXPECT_EQ(keyUp(SDLK_RCTRL), KEY_NONE);  // the flags stay for START
    EXPECT_EQ(keyUp(SDLK_RETURN), KEY_NONE);
    keyDown(SDLK_RCTRL);
    EXPECT_EQ(keyUp(SDLK_RCTRL), KEY_SELECT_COIN);
}

TEST_F(Input, UserEventsComeBackUnchangedAfterTheirActions) {
    // Static because the hooks are plain function pointers: their lambdas can't capture, but they
    // can reach static variables. Both are reset below since they outlive one run of the case.
    static std::vector<int> audio;
    static int countdowns = 0;
    audio.clear();
    countdowns = 0;
    gUiHooks.audioDeviceChanged = [](int code) { audio.push_back(code); };
    gUiHooks.powerOffCountdown = [] { ++countdowns; };
    for (int code = EVENT_BATTERY; code <= EVENT_FOCUS_UP; ++code) {
        uitest::drainEvents();
        postEventCode(code);
        SDL_Event copy;
        EXPECT_EQ(wait_event(&copy), code);
        EXPECT_EQ(copy.type, static_cast<Uint32>(SDL_USEREVENT));
        EXPECT_EQ(copy.user.code, code);
    }
    // The loop sends each code of the range once, in rising order, so this also shows that no
    // other code reached the audio hook.
    EXPECT_EQ(audio, (std::vector<int>{EVENT_HOTPLUG, EVENT_BLUETOOTH_MEDIACONTROL}));
    EXPECT_EQ(countdowns, 1);
}

TEST_F(Input, PowerKeyDownGivesThePowerRulesResult) {
    // The result depends on the repeat flag, which shows that the hook gets the real event and
    // that its answer is passed on.
    gUiHooks.powerKeyDown = [](const SDL_Event& event) -> int { return event.key.repeat ? EVENT_REFRESH : KEY_NONE; };
    pushKey(SDL_KEYDOWN, SDLK_POWER, 0);
    EXPECT_EQ(next(), KEY_NONE);
    pushKey(SDL_KEYDOWN, SDLK_POWER, 1);
    EXPECT_EQ(next(), EVENT_REFRESH);
}

TEST_F(Input, OtherEventsMapToNothing) {
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_MOUSEMOTION;
    uitest::drainEvents();
    SDL_PushEvent(&event);
    EXPECT_EQ(next(), KEY_NONE);
}

// The built-in gamepad as SDL sees it: a joystick of unknown type (a game
// controller type would report its triggers as pressed).
class Gamepad : public Input {
protected:
    void SetUp() override {
        Input::SetUp();
        // Six axes, nine buttons and one hat: enough for the numbers used below, buttons 0 to 8
        // and axes 0 to 4.
        mIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 6, 9, 1);
        ASSERT_GE(mIndex, 0) << SDL_GetError();
        uitest::LogCapture log;
        // The added device reaches wait_event, which opens the joysticks.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(mIndex);
        // Other events may lie ahead of the device's arrival, hence up to ten calls. The instance
        // id tells this device from any other, and the loop stops once gJoystick is the new one.
        for (int i = 0; i < 10 && SDL_JoystickInstanceID(gJoystick) != id; ++i) EXPECT_EQ(next(), KEY_NONE);
        ASSERT_EQ(SDL_JoystickInstanceID(gJoystick), id);
        EXPECT_NE(log.text().find("joystick add "), std::string::npos);
        EXPECT_NE(log.text().find("opened joystick name: "), std::string::npos);
        uitest::drainEvents();
    }
    void TearDown() override {
        // Negative when attaching failed or the case has already detached the device itself.
        if (mIndex >= 0) {
            SDL_JoystickDetachVirtual(mIndex);
            // Recentring events come first, then the removal, which
            // re-opens what is left: nothing.
            for (int i = 0; i < 50 && gJoystick; ++i) next();
        }
        uitest::drainEvents();
        Input::TearDown();
    }
    int button(int number, bool pressed) {
        uitest::drainEvents();
        SDL_JoystickSetVirtualButton(gJoystick, number, pressed ? 1 : 0);
        // Setting a virtual button only stores its state; the update compares it with the last one
        // and queues an event for a change. The hat and the axes work the same way.
        SDL_JoystickUpdate();
        return next();
    }
    int hat(Uint8 value) {
        uitest::drainEvents();
        SDL_JoystickSetVirtualHat(gJoystick, 0, value);
        SDL_JoystickUpdate();
        return next();
    }
    int axis(int number, Sint16 value) {
        uitest::drainEvents();
        SDL_JoystickSetVirtualAxis(gJoystick, number, value);
        SDL_JoystickUpdate();
        return next();
    }
    int mIndex = -1;
};

TEST_F(Gamepad, ButtonsCountOnRelease) {
    const std::vector<std::pair<int, int>> cases = {
        {0, KEY_B},       {1, KEY_A},           {2, KEY_Y},     {3, KEY_X},        {4, KEY_HOTKEY1},
        {5, KEY_HOTKEY2}, {6, KEY_SELECT_COIN}, {7, KEY_START}, {8, KEY_MENU_KEY},
    };
    for (const auto& c : cases) {
        // The press is silent but must still be sent: without it the release would be no change
        // and give no event.
        EXPECT_EQ(button(c.first, true), KEY_NONE) << c.first;
        EXPECT_EQ(button(c.first, false), c.second) << c.first;
    }
}

TEST_F(Gamepad, StartWithAShoulderIsAnAdjustmentNotAKey) {
    button(7, true);
    button(4, true);
    EXPECT_EQ(button(4, false), KEY_NONE);
    EXPECT_EQ(button(7, false), KEY_NONE);
    button(7, true);
    EXPECT_EQ(button(7, false), KEY_START);
}

TEST_F(Gamepad, HatDirectionsAndTheirEnd) {
    EXPECT_EQ(hat(SDL_HAT_UP), KEY_UP);
    EXPECT_EQ(hat(SDL_HAT_RIGHT), KEY_RIGHT);
    EXPECT_EQ(hat(SDL_HAT_DOWN), KEY_DOWN);
    EXPECT_EQ(hat(SDL_HAT_LEFT), KEY_LEFT);
    // A diagonal sets two direction bits at once and matches none of the four keys.
    EXPECT_EQ(hat(SDL_HAT_LEFTUP), KEY_NONE);
    EXPECT_EQ(hat(SDL_HAT_CENTERED), KEY_NONE);
}

TEST_F(Gamepad, SticksGiveAtMostOneKeyPer150ms) {
    // 40 % of full travel is nothing.
    EXPECT_EQ(axis(0, 13107), KEY_NONE);
    // 40 % of 32767 is 13106.8, rounded to 13107; the limit holds on the negative side as well.
    EXPECT_EQ(axis(1, -13107), KEY_NONE);
    const Uint32 start = SDL_GetTicks();
    int keys = 0;
    int last = KEY_NONE;
    // Pushes the stick over and over for 400 ms, far more often than keys are allowed through.
    while (SDL_GetTicks() - start < 400) {
        int code = axis(0, 32767);
        if (code != KEY_NONE) {
            ++keys;
            last = code;
        }
        // Back to the centre, so the next full push is a change again and queues an event.
        axis(0, 0);
        SDL_Delay(5);
    }
    const Uint32 elapsed = SDL_GetTicks() - start;
    EXPECT_GE(keys, 1);
    // Uses the measured time, since a slow machine may overrun. For 400 ms the limit is 400 / 150
    // + 1 = 3 keys, at about 0, 150 and 300 ms.
    EXPECT_LE(keys, static_cast<int>(elapsed / 150) + 1);
    EXPECT_EQ(last, KEY_RIGHT);
    // Longer than the 150 ms pause, so the next push is not held back by the one before it.
    SDL_Delay(160);
    EXPECT_EQ(axis(4, -32768), KEY_UP);
    SDL_Delay(160);
    EXPECT_EQ(axis(3, -32768), KEY_LEFT);
    SDL_Delay(160);
    EXPECT_EQ(axis(1, 32767), KEY_DOWN);
    // Waiting here too makes sure that the KEY_NONE comes from the axis number and not from the
    // pause.
    SDL_Delay(160);
    EXPECT_EQ(axis(2, 32767), KEY_NONE);  // not a stick of the gamepad
}

// Opens the joysticks twice more on top of the fixture's own opening. SDL counts the openings of a
// device, so a single handle left unclosed would keep the id known after the removal and fail the
// check at the end.
TEST_F(Gamepad, ReopeningClosesTheHandlesOpenedBefore) {
    SDL_JoystickID id = SDL_JoystickInstanceID(gJoystick);
    initJoyStick();
    initJoyStick();
    ASSERT_NE(SDL_JoystickFromInstanceID(id), nullptr);
    // SDL forgets a removed joystick only once every handle of it is closed.
    ASSERT_EQ(SDL_JoystickDetachVirtual(mIndex), 0) << SDL_GetError();
    // Keeps TearDown from detaching the device a second time.
    mIndex = -1;
    // The removal may queue behind other events, so up to 50 are taken until wait_event has
    // dropped gJoystick.
    for (int i = 0; i < 50 && gJoystick; ++i) EXPECT_EQ(next(), KEY_NONE);
    EXPECT_EQ(SDL_JoystickFromInstanceID(id), nullptr);
    EXPECT_EQ(gJoystick, nullptr);
}

}  // namespace
