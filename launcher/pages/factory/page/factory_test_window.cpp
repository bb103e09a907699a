#include "factory_test_window.h"

#include "skin.h"
#include "test_results.h"
#include "text_draw.h"
#include "window_types.h"
#include "zorvik_event.h"

namespace {

constexpr int kLineHeight = 40;

SDL_Rect lineRect(int y) { return {0, y, 1280, kLineHeight}; }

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
