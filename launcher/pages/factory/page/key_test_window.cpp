/*
 * Lights a picture on a console drawing for each key that is held. Keyboard and gamepad events go
 * to mRules, which keeps what is lit and whether the motor runs, and draw reads that state back
 * every frame. A release can also make mRules ask to leave, which closes the window. The flag file
 * is made at the end of the constructor and removed at the end of the destructor.
 */
#include "key_test_window.h"

#include <SDL2/SDL.h>

#include "battery_switch_rumble.h"
#include "key_test_flag.h"
#include "langutil.h"
#include "screenwrapper.h"
#include "skin.h"
#include "status_bar.h"
#include "text_ids.h"
#include "theme_path.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

namespace {

// A key's picture and its place on the screen. Entry 0 is empty because test keys count from 1,
// which is why the loops over the table start at 1.
struct KeyPicture {
    const char* file;
    int x, y;
};

// Indexed by test key.
const KeyPicture kKeyPictures[kTestKeyCount] = {
    {nullptr, 0, 0},
    {"skin/iotesting-key-A.png", 974, 381},
    {"skin/iotesting-key-B.png", 942, 413},
    {"skin/iotesting-key-X.png", 942, 349},
    {"skin/iotesting-key-Y.png", 910, 381},
    {"skin/iotesting-key-up.png", 301, 363},
    {"skin/iotesting-key-down.png", 301, 409},
    {"skin/iotesting-key-left.png", 275, 389},
    {"skin/iotesting-key-right.png", 321, 389},
    {"skin/iotesting-key-start.png", 947, 560},
    {"skin/iotesting-key-select.png", 904, 560},
    {"skin/iotesting-key-menu.png", 333, 560},
    {"skin/iotesting-key-L.png", 256, 203},
    {"skin/iotesting-key-R.png", 907, 203},
    {"skin/iotesting-key-L2.png", 271, 157},
    {"skin/iotesting-key-R2.png", 906, 157},
    {"skin/iotesting-key-power.png", 464, 198},
    {"skin/iotesting-key-add.png", 768, 198},
    {"skin/iotesting-key-minus.png", 719, 198},
};

ZorvikSurface* load(const char* name) { return LoadZorvikSurface(gThemePath, name); }

// Handed to mRules in the constructor, so that the rules can switch the motor themselves.
void motor(bool on) { rumbleOnOff(on ? 1 : 0); }

}  // namespace

int sdlKeyToKey(int keycode) {
    struct Entry {
        int keycode, key;
    };
    // The second number is the index into kKeyPictures, so both tables must change together:
    // SDLK_e gives 14, which lights the picture in entry 14.
    static const Entry kTable[] = {
        {SDLK_SPACE, 1},   {SDLK_LCTRL, 2},     {SDLK_LSHIFT, 3},      {SDLK_LALT, 4},   {SDLK_UP, 5},
        {SDLK_DOWN, 6},    {SDLK_LEFT, 7},      {SDLK_RIGHT, 8},       {SDLK_RETURN, 9}, {SDLK_RCTRL, 10},
        {SDLK_ESCAPE, 11}, {SDLK_TAB, 12},      {SDLK_BACKSPACE, 13},  {SDLK_e, 14},     {SDLK_t, 15},
        {SDLK_POWER, 16},  {SDLK_VOLUMEUP, 17}, {SDLK_VOLUMEDOWN, 18},
    };
    for (const Entry& e : kTable) {
        if (e.keycode != keycode) continue;
        if (e.key == 16) tprintf("pwr\n");
        return e.key;
    }
    return -1;
}

KeyTestWindow2::KeyTestWindow2() : ZorvisWindow(STRING_IO_TESTING, MENU_KEY_TEST), mRules(motor) {
    for (int k = 1; k < kTestKeyCount; ++k) mKeys[k] = load(kKeyPictures[k].file);
    mConsole = load("skin/bg-iotesting.png");
    mMenuHint = load("skin/tips-MENU.png");
    mSelectHint = load("skin/tips-SELECT.png");
    mVibration = load("skin/ic-vibration.png");
    mSwitch = load("skin/iotesting-key-fn.png");
    makeKeyTestFlag();
}

KeyTestWindow2::~KeyTestWindow2() {
    // Closing the rules is also done by quit() and when eventHandling leaves, so close() has to
    // bear being called more than once.
    mRules.close();
    for (ZorvikSurface* picture : mKeys) delete picture;
    for (ZorvikSurface* picture : {mConsole, mMenuHint, mSelectHint, mVibration, mSwitch}) delete picture;
    removeKeyTestFlag();
}

// Handles at most one event per call without waiting. Only the two release cases can set leave;
// presses, axes and hats just update the rules.
int KeyTestWindow2::eventHandling() {
    SDL_Event event;
    if (!SDL_PollEvent(&event)) return -1;
    bool leave = false;
    switch (event.type) {
        case SDL_KEYDOWN:
            mRules.keyDown(sdlKeyToKey(event.key.keysym.sym));
            break;
        case SDL_KEYUP:
            leave = mRules.keyUp(sdlKeyToKey(event.key.keysym.sym));
            break;
        case SDL_JOYAXISMOTION:
            mRules.axis(joyAxisToKey(event.jaxis.axis), event.jaxis.value);
            break;
        case SDL_JOYHATMOTION:
            mRules.hat(event.jhat.value);
            break;
        case SDL_JOYBUTTONDOWN:
            mRules.buttonDown(event.jbutton.button);
            break;
        case SDL_JOYBUTTONUP:
            leave = mRules.buttonUp(event.jbutton.button);
            break;
        default:
            break;  // other threads' events are dropped while the test is on top
    }
    if (!leave) return -1;
    // Done at once on leaving, not left to the destructor, so the rules are closed before the
    // close code is returned.
    mRules.close();
    return EVENT_CLOSE_WINDOW;
}

void KeyTestWindow2::draw() {
    if (background) background->render(nullptr, nullptr, false, nullptr);
    if (mConsole) mConsole->render(nullptr, nullptr, false, nullptr);
    draw_nav_bar(getLangStr(STRING_IO_TESTING));
    if (stat_bar_bg) drawPictureAt(stat_bar_bg, 0, 650);
    // The two hints form one line, "MENU + SELECT", so they are drawn together or not at all. The
    // second starts 34 pixels after the first.
    if (mMenuHint && mSelectHint) {
        const int w = draw_stat_icon_item_left(mMenuHint, 24, "+");
        draw_stat_icon_item_left(mSelectHint, w + 34, getLangStr(STRING_EXIT));
    }
    for (int k = 1; k < kTestKeyCount; ++k) {
        if (mRules.lit(k) && mKeys[k]) drawPictureAt(mKeys[k], kKeyPictures[k].x, kKeyPictures[k].y);
    }
    if (mRules.vibrating() && mVibration) drawPictureAt(mVibration, 600, 83);
    // An unreadable switch shows as on.
    if (readDIPSwitchValue() != 0 && mSwitch) drawPictureAt(mSwitch, 139, 605);
}
