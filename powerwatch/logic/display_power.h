// What turning the LCD off, on, dimming it and suspending do to the device.
#pragma once

#include <atomic>

#include "display_state.h"
#include "radios.h"
#include "seams.h"

namespace powerwatch {

class DisplayPower {
public:
    DisplayPower(Seams& seams, DisplayState& state) : mSeams(seams), mState(state), mRadios(seams) {}

    DisplayState& state() { return mState; }

    void dim();
    // Activity in the dimmed state.
    void undim();
    // After the sleep thread set DISPLAY_OFF.
    void lcdOffIdle();
    void lcdOffByPowerKey();
    void lcdOnByPowerKey();
    // Runs from the LCD off until the console is awake again.
    void suspendAndResume(long now, long lastActivity);

    bool wifiWasRunning() const { return mWifiWasRunning.load(); }

private:
    void stopScreenAndWifi();
    void restoreSoundAndBacklight();

    Seams& mSeams;
    DisplayState& mState;
    Radios mRadios;
    // Whether Wi-Fi ran when the LCD last went off; written by both threads.
    std::atomic<bool> mWifiWasRunning{false};
};

}  // namespace powerwatch
