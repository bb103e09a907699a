/*
 * Fills the screen with one plain colour; LEFT and RIGHT step through the table, and A or B stores
 * the verdict and closes.
 */
#include "lcd_test_window.h"

#include <SDL2/SDL.h>

#include "factory_events.h"
#include "screenwrapper.h"
#include "test_results.h"
#include "zorvik_event.h"

namespace {

constexpr int kPatterns = 5;
const SDL_Color kColours[kPatterns] = {
    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}};

}  // namespace

int LCDTestWindow::eventHandling() {
    SDL_Event event;
    if (!waitFactoryEvent(&event)) return -1;
    const int key = factoryCode(event);
    if (key == KEY_A) return verdict(kLcdTest, kVerdictPass);
    if (key == KEY_B) return verdict(kLcdTest, kVerdictFail);
    if (key == KEY_LEFT) mPattern = (mPattern + 1) % kPatterns;
    // Adding kPatterns - 1 steps back without a negative index: from 0, (0 + 4) % 5 gives 4.
    if (key == KEY_RIGHT) mPattern = (mPattern + kPatterns - 1) % kPatterns;
    return -1;
}

void LCDTestWindow::draw() {
    const SDL_Color c = kColours[mPattern];
    SDL_SetRenderDrawColor(gRenderer, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(gRenderer, nullptr);
}
