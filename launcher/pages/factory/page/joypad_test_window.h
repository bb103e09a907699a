// The "Adjust Joystick" window: both sticks live, and for the chosen stick
// the rotation and rest phases whose result the gamepad daemon reads at
// its next start. Two samplers read the halves' ports while it is open;
// closing stops them at once, also with silent ports.
#pragma once

#include "stick_calibration.h"
#include "stick_sampler.h"
#include "zorvik_window.h"

class ZorvikSurface;

class JoypadTestWindow : public ZorvisWindow {
public:
    JoypadTestWindow();
    ~JoypadTestWindow() override;
    int eventHandling() override;
    void draw() override;
    void quit() override {}
    void init() override {}
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override {}

    // A (1) opens the stick choice; B (2) closes, cancels or stores.
    int handleKey(int key);
    StickCalibration& calibration() { return mCalibration; }

private:
    void drawLive();
    void drawStick(Stick side, int baseX);
    void drawPhase(int step);

    StickCalibration mCalibration;
    StickSampler mLeft, mRight;
    ZorvikSurface* mSpot = nullptr;
    ZorvikSurface* mPad = nullptr;
    ZorvikSurface* mAHint = nullptr;
    ZorvikSurface* mBHint = nullptr;
};

// Opens the window on the running window stack; 0.
int openJoypadTestWindow();
