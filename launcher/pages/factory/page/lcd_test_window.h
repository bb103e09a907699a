// The LCD test: the whole screen in one of five colours (red, green, blue,
// white, black); LEFT moves to the next, RIGHT to the previous, A passes
// and B fails. Gamepad releases count as the toolkit's key codes too.
#pragma once

#include <string>

#include "zorvik_window.h"

class LCDTestWindow : public ZorvisWindow {
public:
    explicit LCDTestWindow(std::string serial) : ZorvisWindow(-1, MENU_KEY_TEST), mSerial(std::move(serial)) {}
    int eventHandling() override;
    void draw() override;
    void quit() override {}
    void init() override {}
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override {}

    int mPattern = 0;

private:
    int verdict(int value);
    std::string mSerial;
};
