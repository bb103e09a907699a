// The LCD test: the whole screen in one of five colours (red, green, blue,
// white, black); LEFT moves to the next, RIGHT to the previous, A passes
// and B fails. Gamepad releases count as the toolkit's key codes too.
#pragma once

#include "factory_test_window.h"

class LCDTestWindow : public FactoryTestWindow {
public:
    explicit LCDTestWindow(std::string serial) : FactoryTestWindow(std::move(serial)) {}
    int eventHandling() override;
    void draw() override;
    void quit() override {}
    void init() override {}

    int mPattern = 0;
};
