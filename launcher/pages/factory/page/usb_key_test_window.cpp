/*
 * Asks for seven keys in a fixed order, each under a countdown, and turns the outcome into a
 * verdict for the USB host test. The timer never decides the result itself: it posts event codes,
 * and eventHandling takes these and key codes alike from one source and feeds them to the step
 * rules.
 */
#include "usb_key_test_window.h"

#include <cstring>

#include "factory_events.h"
#include "key_test_rules.h"
#include "page_background.h"
#include "test_results.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

// The ESC key fails the test, and so does the countdown's end: one code for both.
static_assert(SDLK_ESCAPE == UsbKeySteps::kFailCode && EVENT_TEST_TIMEOUT == UsbKeySteps::kFailCode,
              "ESC and the test's timeout share a code");

// The order here is the order asked for; kNames in code2Str runs parallel to it, so change both
// together.
const int gUSBTestCode[7] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_u, SDLK_s, SDLK_b};

namespace {

void post(int code) {
    if (postEventCode(code) < 0) tprintf("Failed to push SDL event\n");
}

}  // namespace

// Keys count on release, not on press. A failed wait gives 0; an event of any other type is read
// as a user event, which is how the timer's codes get through.
int wait_keyup_event() {
    SDL_Event event;
    if (!waitFactoryEvent(&event)) return 0;
    if (event.type == SDL_KEYUP) return event.key.keysym.sym;
    if (event.type == SDL_JOYBUTTONUP) return joyButtonToKey(event.jbutton.button);
    return event.user.code;
}

SDLKeyTestWindow::SDLKeyTestWindow(std::string serial, int (*source)())
    : FactoryTestWindow(std::move(serial)),
      mSteps(gUSBTestCode, 7),
      mSource(source),
      mTimer([this] { return countdown(); }) {}

const char* SDLKeyTestWindow::code2Str(int code) {
    static const char* const kNames[7] = {"UP", "DOWN", "LEFT", "RIGHT", "u", "s", "b"};
    for (int i = 0; i < 7; ++i) {
        if (gUSBTestCode[i] == code) return kNames[i];
    }
    return "";
}

// Returning false after the timeout ends the ticking.
bool SDLKeyTestWindow::countdown() {
    if (mSteps.tick()) {
        post(EVENT_REFRESH);
        return true;
    }
    post(EVENT_TEST_TIMEOUT);
    return false;
}

int SDLKeyTestWindow::eventHandling() {
    const int code = mSource();
    switch (mSteps.press(code)) {
        case UsbKeySteps::kNext:
            start();  // a fresh countdown for the next key
            return -1;
        case UsbKeySteps::kPassed:
            return verdict(kUsbHostTest, kVerdictPass);
        case UsbKeySteps::kFailed:
            return verdict(kUsbHostTest, kVerdictFail);
        case UsbKeySteps::kOver:
            return EVENT_CLOSE_WINDOW;
        default:
            return -1;
    }
}

void SDLKeyTestWindow::draw() {
    draw_back_internal("", "", "");
    drawLine(80, "Please plug in usb keyboard");
    const char* name = code2Str(mSteps.expected());
    const std::string prompt =
        std::string("and press ") + name + " in " + std::to_string(mSteps.countdown()) + " seconds";
    // The name starts at character 10, after "and press "; for "UP" the marked span is 10 with
    // length 2.
    drawLine(120, prompt, 10, static_cast<int>(strlen(name)));
}
