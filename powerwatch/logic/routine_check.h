// The routine thread: starts the Bluetooth audio bridge, switches the
// low-battery LED pattern and powers off on an empty battery.
#pragma once

#include "seams.h"

namespace powerwatch {

class RoutineCheck {
public:
    static constexpr int kBatteryEveryPasses = 10;
    static constexpr int kPoweroffBelowPercent = 2;
    static constexpr int kLowBatteryPercent = 10;

    explicit RoutineCheck(Seams& seams) : mSeams(seams) {}

    // One pass, without the second of sleep that follows it.
    void pass();
    // The routine thread: a pass every second until power-off.
    void run();

private:
    void checkAudioBridge();
    void checkPower();

    Seams& mSeams;
    int mPasses = 0;
    bool mLowBatteryGlow = false;
};

}  // namespace powerwatch
