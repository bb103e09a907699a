// The repeat thread: long power presses end the running app or power the
// console off, and held volume keys repeat their step.
#pragma once

#include "level_steps.h"
#include "press_times.h"
#include "seams.h"

namespace powerwatch {

class LongPress {
public:
    static constexpr long kQuitAppMs = 1500;
    static constexpr long kPoweroffMs = 6000;
    static constexpr long kVolumeRepeatAfterMs = 500;
    static constexpr long kPassMs = 100;

    LongPress(Seams& seams, PressTimes& pressTimes)
        : mSeams(seams), mPressTimes(pressTimes), mSteps(seams, pressTimes) {}

    // One look at the held keys.
    void pass();
    // The repeat thread: a pass every 100 ms until power-off.
    void run();

private:
    void quitRunningApp();

    Seams& mSeams;
    PressTimes& mPressTimes;
    LevelSteps mSteps;
};

// Creates the flag the launcher shows as its power-off dialog, then powers off.
void powerOff(Seams& seams);

}  // namespace powerwatch
