#include "lcd_test_window.h"

#include <SDL2/SDL.h>

#include "key_test_rules.h"
#include "screenwrapper.h"
#include "test_results.h"
#include "zorvik_event.h"

namespace {

constexpr int kPatterns = 5;
const SDL_Color kColours[kPatterns] = {
    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}};

// The key of a release: the keyboard's A, B, LEFT, RIGHT, or the gamepad's A and B.
int releasedKey(const SDL_Event& event) {
    if (event.type == SDL_JOYBUTTONUP) return joyButtonToKey(event.jbutton.button);
    if (event.type == SDL_KEYUP) {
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
    if (event.type == SDL_USEREVENT) return event.user.code;
    return 0;
}

}  // namespace

int LCDTestWindow::verdict(int value) {
    gTestStatus[kLcdTest] = value;
    writeHardwareTestStatus(kTestResultFile, mSerial, gTestStatus);
    return EVENT_CLOSE_WINDOW;
}

int LCDTestWindow::eventHandling() {
    SDL_Event event;
    for (;;) {
        if (!SDL_WaitEventTimeout(&event, 100)) return -1;
        const int key = releasedKey(event);
        if (key == 0) continue;  // other event types are dropped
        if (key == KEY_A) return verdict(kVerdictPass);
        if (key == KEY_B) return verdict(kVerdictFail);
        if (key == KEY_LEFT) mPattern = (mPattern + 1) % kPatterns;
        if (key == KEY_RIGHT) mPattern = (mPattern + kPatterns - 1) % kPatterns;
        return -1;
    }
}

void LCDTestWindow::draw() {
    const SDL_Color c = kColours[mPattern];
    SDL_SetRenderDrawColor(gRenderer, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(gRenderer, nullptr);
}
