// The display state with the times of the last activity and the last
// wake-up, shared by the event loop and the sleep thread.
#pragma once

#include <mutex>

namespace powerwatch {

enum DisplayPowerState : unsigned char {
    DISPLAY_ON = 0,
    DISPLAY_DIMMED = 1,
    DISPLAY_OFF = 2,
};

struct DisplaySnapshot {
    DisplayPowerState state;
    long lastActivity;
    long lastWake;
    unsigned long powerKeyChanges;  // how often the power key switched the LCD
};

class DisplayState {
public:
    // The sleep thread's start: ON, with activity now.
    void begin(long now);
    DisplaySnapshot read();
    // Reads the state and marks activity at `now`; returns what was read.
    DisplaySnapshot noteActivity(long now);
    void set(DisplayPowerState state);
    // A switch of the LCD by the power key: counted so that a resume running
    // at the same time leaves it alone.
    void setByPowerKey(DisplayPowerState state);
    // Moves to `to` with a fresh activity time, but only when nothing changed
    // since `seen` was read; false when the event loop got there first.
    bool moveIfUnchanged(const DisplaySnapshot& seen, DisplayPowerState to, long now);
    // The end of a resume: ON with fresh times, unless the power key turned the
    // LCD off since `beforeSuspend`. Returns the state left.
    DisplayPowerState finishWake(const DisplaySnapshot& beforeSuspend, long now);

private:
    std::mutex mMutex;
    DisplayPowerState mState = DISPLAY_ON;
    long mLastActivity = 0;
    long mLastWake = 0;
    unsigned long mPowerKeyChanges = 0;
};

}  // namespace powerwatch
