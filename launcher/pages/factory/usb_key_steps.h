// The USB keyboard test's steps without SDL: the expected keys pressed in
// order, each within 12 seconds of the one before. The countdown is
// ticked on the timer's thread while the screen reads it.
#pragma once

#include <atomic>

class UsbKeySteps {
public:
    static constexpr int kSecondsPerKey = 12;
    // The ESC key's code, which the countdown's end also posts.
    static constexpr int kFailCode = 27;

    enum Result {
        kIgnored,  // not the expected key: nothing changes
        kNext,     // the expected key: the next one, with a fresh countdown
        kPassed,   // the last expected key
        kFailed,   // ESC or the countdown's end
        kOver,     // every key was pressed already
    };

    // expected outlives the steps.
    UsbKeySteps(const int* expected, int count) : mExpected(expected), mCount(count) {}

    Result press(int code);
    // One second has passed; true while time is left for the current key.
    bool tick() { return mCountdown.fetch_sub(1) - 1 > 0; }

    int step() const { return mStep; }
    int countdown() const { return mCountdown; }
    // The code of the key asked for now; 0 once every key was pressed.
    int expected() const { return mStep < mCount ? mExpected[mStep] : 0; }

private:
    const int* mExpected;
    int mCount;
    int mStep = 0;
    std::atomic<int> mCountdown{kSecondsPerKey};
};
