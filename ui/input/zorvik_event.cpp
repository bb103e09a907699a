/*
 * Takes SDL events off the queue one at a time and turns each into one of the program's own codes.
 * wait_event polls and passes the event to the mapper for its type. Directions report when
 * pressed, while buttons report on release, so that sCombo can first tell whether a shoulder key,
 * START or SELECT was part of a combination. Mappers may also play the click, steer the hat
 * repeat, call a hook or re-open the joysticks. sCombo and sLastStickMs carry over between events
 * without a lock, so polling stays on one thread; other threads come in through postEventCode.
 */
#include "zorvik_event.h"

#include "key_click.h"
#include "key_repeat.h"
#include "ui_hooks.h"
#include "zorvik_logger.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

SDL_Joystick* gJoystick = nullptr;

namespace {

// Combination state of the shoulder keys, START and SELECT. The key
// monitor uses SELECT or START with L or R for volume and brightness, so
// those combinations are not reported here.
struct ComboState {
    bool selectpressed = false;
    bool startpressed = false;
    // Set when L goes down while START is held and cleared when START is released; radjusted does
    // the same for R.
    bool ladjusted = false;
    bool radjusted = false;
};
ComboState sCombo;
uint64_t sLastStickMs = 0;  // one limit for every stick axis

// gJoystick holds a single handle, so this list is what lets the next initJoyStick close all of
// them.
std::vector<SDL_Joystick*> sOpenedJoysticks;

constexpr uint64_t kStickIntervalMs = 150;

// Judged at the moment the shoulder key is released: L pressed and released with START down gives
// KEY_NONE, L alone gives KEY_HOTKEY1.
int shoulderRule(int key, const char* name) {
    tprintf("%s select=%d, start=%d\n", name, sCombo.selectpressed, sCombo.startpressed);
    return (sCombo.selectpressed || sCombo.startpressed) ? KEY_NONE : key;
}

// START reports on release, and only if no shoulder key went down during the hold. START down, L
// down, L up, START up gives KEY_NONE at the end and clears both flags for the next press.
int startRule() {
    sCombo.startpressed = false;
    if (!sCombo.ladjusted && !sCombo.radjusted) return KEY_START;
    sCombo.ladjusted = false;
    sCombo.radjusted = false;
    return KEY_NONE;
}

// Leaves the adjusted flags alone: they can be set here only while START is still held, and its
// own release has yet to read and clear them.
int selectRule() {
    sCombo.selectpressed = false;
    return (sCombo.ladjusted || sCombo.radjusted) ? KEY_NONE : KEY_SELECT_COIN;
}

void markShoulderWhileStart(bool& flag) {
    if (sCombo.startpressed) flag = true;
}

// Arrows report on key down, so SDL's keyboard repeat keeps reporting a held one. The whole event
// is passed along with the key because the power hook takes it.
int mapKeyDown(const SDL_KeyboardEvent& key, const SDL_Event& event) {
    switch (key.keysym.sym) {
        case SDLK_UP:
            return KEY_UP;
        case SDLK_DOWN:
            return KEY_DOWN;
        case SDLK_LEFT:
            return KEY_LEFT;
        case SDLK_RIGHT:
            return KEY_RIGHT;
        case SDLK_RETURN:
            sCombo.startpressed = true;
            return KEY_NONE;
        case SDLK_RCTRL:
            sCombo.selectpressed = true;
            return KEY_NONE;
        case SDLK_TAB:
            markShoulderWhileStart(sCombo.ladjusted);
            return KEY_NONE;
        case SDLK_BACKSPACE:
            markShoulderWhileStart(sCombo.radjusted);
            return KEY_NONE;
        case SDLK_POWER:
            // A held key sends more key downs marked as repeats; only the first clicks, but the
            // hook gets each one.
            if (!key.repeat) playKeyClick();
            return gUiHooks.powerKeyDown ? gUiHooks.powerKeyDown(event) : KEY_NONE;
        default:
            return KEY_NONE;
    }
}

int mapKeyUp(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
        case SDLK_SPACE:
            return KEY_A;
        case SDLK_LCTRL:
            return KEY_B;
        case SDLK_LSHIFT:
            return KEY_X;
        case SDLK_LALT:
            return KEY_Y;
        case SDLK_ESCAPE:
            return KEY_MENU_KEY;
        case SDLK_TAB:
            return shoulderRule(KEY_HOTKEY1, "hotkey1");
        case SDLK_BACKSPACE:
            return shoulderRule(KEY_HOTKEY2, "hotkey2");
        case SDLK_RETURN:
            return startRule();
        case SDLK_RCTRL:
            return selectRule();
        default:
            return KEY_NONE;
    }
}

// A press reports nothing itself; it records combination state and ends a held hat's repeat. The
// code comes from mapButtonUp.
int mapButtonDown(Uint8 button) {
    playKeyClick();
    switch (button) {
        case 4:
            markShoulderWhileStart(sCombo.ladjusted);
            break;
        case 5:
            markShoulderWhileStart(sCombo.radjusted);
            break;
        case 6:
            sCombo.selectpressed = true;
            break;
        case 7:
            sCombo.startpressed = true;
            break;
        default:
            break;
    }
    reset_repeat_key();
    return KEY_NONE;
}

int mapButtonUp(Uint8 button) {
    switch (button) {
        case 0:
            return KEY_B;
        case 1:
            return KEY_A;
        case 2:
            return KEY_Y;
        case 3:
            return KEY_X;
        case 4:
            return shoulderRule(KEY_HOTKEY1, "hotkey1");
        case 5:
            return shoulderRule(KEY_HOTKEY2, "hotkey2");
        case 6:
            return selectRule();
        case 7:
            return startRule();
        case 8:
            return KEY_MENU_KEY;
        default:
            return KEY_NONE;
    }
}

// A single direction reports at once and starts repeating; the centre or a diagonal ends the
// repeat. A diagonal still clicks, as only the centred value is silent.
int mapHat(Uint8 value) {
    if (value != SDL_HAT_CENTERED) playKeyClick();
    int key = KEY_NONE;
    switch (value) {
        case SDL_HAT_UP:
            key = KEY_UP;
            break;
        case SDL_HAT_RIGHT:
            key = KEY_RIGHT;
            break;
        case SDL_HAT_DOWN:
            key = KEY_DOWN;
            break;
        case SDL_HAT_LEFT:
            key = KEY_LEFT;
            break;
        default:
            reset_repeat_key();
            return KEY_NONE;  // centred or diagonal
    }
    update_repeat_key(key, SDL_JOYHATMOTION);
    return key;
}

int mapAxis(Uint8 axis, Sint16 value) {
    // Ignores the inner half of the travel: 16384 is exactly 0.5 and is dropped, 16385 passes. The
    // value is widened to int first, so -32768 has a valid absolute value.
    if (std::abs(value) / 32768.0 <= 0.5) return KEY_NONE;
    tprintf("joyaxis %d, value %d\n", axis, value);
    uint64_t now = systemms();
    int key = KEY_NONE;
    if (axis == 0 || axis == 3) {
        // Past the threshold the value is beyond 16384 either way, so this comparison only picks
        // the sign.
        key = value > 10 ? KEY_RIGHT : KEY_LEFT;
    } else if (axis == 1 || axis == 4) {
        key = value > 10 ? KEY_DOWN : KEY_UP;
    }
    // An axis without a direction returns before the time is stored, so it does not use up the
    // interval. A stick moved at 1000 ms blocks further stick codes up to and including 1150 ms.
    if (key == KEY_NONE || now - sLastStickMs <= kStickIntervalMs) return KEY_NONE;
    sLastStickMs = now;
    return key;
}

// The code is returned whether or not a hook ran, so a key code posted as a user event comes out
// of wait_event as that key.
int mapUserEvent(int code) {
    if (code == EVENT_HOTPLUG || code == EVENT_BLUETOOTH_MEDIACONTROL) {
        if (gUiHooks.audioDeviceChanged) gUiHooks.audioDeviceChanged(code);
    } else if (code == EVENT_POWEROFF) {
        if (gUiHooks.powerOffCountdown) gUiHooks.powerOffCountdown();
    }
    return code;
}

// Re-opening everything avoids having to interpret which: SDL gives a device index when adding but
// an instance id when removing.
int mapDeviceChange(const char* what, Sint32 which) {
    tprintf("joystick %s %d\n", what, which);
    initJoyStick();
    return KEY_NONE;
}

}  // namespace

bool isStorageCode(int code) {
    static const int kLauncherCodes[] = {EVENT_SDCARD_MOUNTED, EVENT_SDCARD_UMOUNTED, EVENT_EXTUDISK_MOUNTED,
                                         EVENT_EXTUDISK_UMOUNTED};
    // The hook's array replaces the launcher's codes rather than adding to them, and must hold at
    // least four entries.
    const int* codes = gUiHooks.storageCodes ? gUiHooks.storageCodes : kLauncherCodes;
    for (int i = 0; i < 4; ++i)
        if (code == codes[i]) return true;
    return false;
}

int postEventCode(int code) {
    SDL_Event event;
    // Clears the fields not set below, so the event's data pointers are null.
    SDL_zero(event);
    event.type = SDL_USEREVENT;
    event.user.code = code;
    return SDL_PushEvent(&event);
}

int wait_event(SDL_Event* event) {
    SDL_Event polled;
    // KEY_NONE means either an empty queue or an event with no code; with an empty queue the
    // caller's event is left untouched.
    if (!SDL_PollEvent(&polled)) return KEY_NONE;
    if (event) *event = polled;
    switch (polled.type) {
        case SDL_KEYDOWN:
            return mapKeyDown(polled.key, polled);
        case SDL_KEYUP:
            return mapKeyUp(polled.key);
        case SDL_JOYBUTTONDOWN:
            return mapButtonDown(polled.jbutton.button);
        case SDL_JOYBUTTONUP:
            return mapButtonUp(polled.jbutton.button);
        case SDL_JOYHATMOTION:
            return mapHat(polled.jhat.value);
        case SDL_JOYAXISMOTION:
            return mapAxis(polled.jaxis.axis, polled.jaxis.value);
        // With only the joystick subsystem started SDL reports plain
        // joystick devices; both kinds re-open the joysticks.
        case SDL_CONTROLLERDEVICEADDED:
            return mapDeviceChange("add", polled.cdevice.which);
        case SDL_CONTROLLERDEVICEREMOVED:
            return mapDeviceChange("remove", polled.cdevice.which);
        case SDL_JOYDEVICEADDED:
            return mapDeviceChange("add", polled.jdevice.which);
        case SDL_JOYDEVICEREMOVED:
            return mapDeviceChange("remove", polled.jdevice.which);
        case SDL_USEREVENT:
            return mapUserEvent(polled.user.code);
        default:
            return KEY_NONE;
    }
}

void initJoyStick() {
    for (SDL_Joystick* joystick : sOpenedJoysticks) SDL_JoystickClose(joystick);
    sOpenedJoysticks.clear();
    // The handle was just closed, so it must not stay reachable if no joystick is found below.
    gJoystick = nullptr;
    int count = SDL_NumJoysticks();
    tprintf("num of joysticks %d\n", count);
    for (int i = 0; i < count; ++i) {
        // SDL delivers input only from opened joysticks, so each is opened. If the last open
        // fails, gJoystick ends up null although earlier handles remain open in the list.
        gJoystick = SDL_JoystickOpen(i);
        if (gJoystick) {
            sOpenedJoysticks.push_back(gJoystick);
            tprintf("opened joystick name: %s, number of axes: %d, number of buttons: %d, number of balls: %d\n",
                    SDL_JoystickName(gJoystick), SDL_JoystickNumAxes(gJoystick), SDL_JoystickNumButtons(gJoystick),
                    SDL_JoystickNumBalls(gJoystick));
        } else {
            tprintf("open joystick fail: %s\n", SDL_GetError());
        }
    }
}
