#include "factory_test_window.h"

#include "skin.h"
#include "test_results.h"
#include "text_draw.h"
#include "window_types.h"
#include "zorvik_event.h"

namespace {

// The windows name their rows as in a 320 by 240 layout: 40 high, from
// y 60 to 180, about that layout's middle (y 120). On the screen they keep
// their order about its middle (y 360), 64 pixels apart, so that every
// line stays well under the header's divider (y 72) and reads as a block.
constexpr int kLayoutRow = 40, kLayoutMiddle = 120;
constexpr int kLineHeight = 64, kScreenMiddle = 360;

SDL_Rect lineRect(int y) {
    const int centre = kScreenMiddle + (y + kLayoutRow / 2 - kLayoutMiddle) * kLineHeight / kLayoutRow;
    return {0, centre - kLineHeight / 2, 1280, kLineHeight};
}

}  // namespace

FactoryTestWindow::FactoryTestWindow(std::string serial)
    : ZorvisWindow(-1, MENU_KEY_TEST), mSerial(std::move(serial)) {}

int FactoryTestWindow::verdict(int test, int value) {
    gTestStatus[test] = value;
    writeHardwareTestStatus(kTestResultFile, mSerial, gTestStatus);
    return EVENT_CLOSE_WINDOW;
}

void FactoryTestWindow::drawLine(int y, const std::string& text) {
    DrawString(gListFontTxt, lineRect(y), text.c_str(), gListColorTxt, ALIGN_CENTER, false);
}

void FactoryTestWindow::drawLine(int y, const std::string& text, int hlStart, int hlLen) {
    draw_string2(gListFontTxt, lineRect(y), text.c_str(), gListColorTxt, hlStart, hlLen);
}
