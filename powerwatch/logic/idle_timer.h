// The sleep thread: dims after the dim time, turns the LCD off a minute
// later and suspends 10 s after that.
#pragma once

#include "display_power.h"
#include "seams.h"

namespace powerwatch {

class IdleTimer {
public:
    static constexpr long kDimmedToOffMs = 60000;
    static constexpr long kOffToSuspendMs = 10000;
    static constexpr int kLogEveryPasses = 30;

    IdleTimer(Seams& seams, DisplayPower& display) : mSeams(seams), mDisplay(display) {}

    // Before the key rules run: a power press that came before it would be
    // undone.
    void begin();
    // One pass of the timers.
    void pass();
    // The sleep thread, after begin: a pass every second until power-off.
    void run();

private:
    Seams& mSeams;
    DisplayPower& mDisplay;
    int mPasses = 0;
};

}  // namespace powerwatch
