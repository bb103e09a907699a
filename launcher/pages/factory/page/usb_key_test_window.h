// The USB keyboard test: with a keyboard plugged in, UP, DOWN, LEFT, RIGHT,
// u, s and b in this order, each within 12 seconds; ESC or a countdown
// that runs out fails. It reads SDL key codes, not the console's buttons.
#pragma once

#include "factory_test_window.h"
#include "usb_key_steps.h"
#include "window_timer.h"

// The keys asked for, as SDL key codes.
extern const int gUSBTestCode[7];

// The SDL key code of the next key release, or the code of a user event;
// 0 when none came within 100 ms. Gamepad buttons count as the toolkit's
// key codes (A 1, B 2), which no step asks for.
int wait_keyup_event();

class SDLKeyTestWindow : public FactoryTestWindow {
public:
    // source gives the next key or event code.
    explicit SDLKeyTestWindow(std::string serial, int (*source)() = wait_keyup_event);
    // The one-second countdown timer; the menu calls it when it pushes the window itself.
    void start() { mTimer.start(1000); }
    int eventHandling() override;
    void draw() override;
    void quit() override { mTimer.stop(); }
    void init() override { start(); }

    // "UP", "DOWN", "LEFT", "RIGHT", "u", "s", "b"; "" for another code.
    static const char* code2Str(int code);
    const UsbKeySteps& steps() const { return mSteps; }

private:
    bool countdown();  // on the timer's thread

    UsbKeySteps mSteps;
    int (*mSource)();
    WindowTimer mTimer;
};
