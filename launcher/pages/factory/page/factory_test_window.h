// What the hardware test menu's test windows share: no title, window type
// 48, nothing saved across restarts, their lines on the page background,
// and the verdict that closes them.
#pragma once

#include <SDL2/SDL.h>

#include <string>

#include "zorvik_window.h"

class FactoryTestWindow : public ZorvisWindow {
public:
    explicit FactoryTestWindow(std::string serial);
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override {}

protected:
    // Records value for test and rewrites the verdict file; the code that closes the window.
    int verdict(int test, int value);
    // A line of the test centred in its row: y names a row of a 320 by 240
    // layout, shown across the whole screen's width about its middle.
    static void drawLine(int y, const std::string& text);
    // The same with the characters from hlStart, hlLen of them, in the warm red.
    static void drawLine(int y, const std::string& text, int hlStart, int hlLen);

    const std::string mSerial;
};
