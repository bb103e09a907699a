#include "display_state.h"

namespace powerwatch {

void DisplayState::begin(long now) {
    std::lock_guard<std::mutex> lock(mMutex);
    mState = DISPLAY_ON;
    mLastActivity = now;
}

DisplaySnapshot DisplayState::read() {
    std::lock_guard<std::mutex> lock(mMutex);
    return {mState, mLastActivity, mLastWake, mPowerKeyChanges};
}

DisplaySnapshot DisplayState::noteActivity(long now) {
    std::lock_guard<std::mutex> lock(mMutex);
    DisplaySnapshot seen{mState, mLastActivity, mLastWake, mPowerKeyChanges};
    mLastActivity = now;
    return seen;
}

void DisplayState::set(DisplayPowerState state) {
    std::lock_guard<std::mutex> lock(mMutex);
    mState = state;
}

void DisplayState::setByPowerKey(DisplayPowerState state) {
    std::lock_guard<std::mutex> lock(mMutex);
    mState = state;
    ++mPowerKeyChanges;
}

bool DisplayState::moveIfUnchanged(const DisplaySnapshot& seen, DisplayPowerState to, long now) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mState != seen.state || mLastActivity != seen.lastActivity) return false;
    mState = to;
    mLastActivity = now;
    return true;
}

DisplayPowerState DisplayState::finishWake(const DisplaySnapshot& beforeSuspend, long now) {
    std::lock_guard<std::mutex> lock(mMutex);
    bool offByPowerKey = mPowerKeyChanges != beforeSuspend.powerKeyChanges && mState == DISPLAY_OFF;
    if (!offByPowerKey) mState = DISPLAY_ON;
    mLastActivity = now;
    mLastWake = now;
    return mState;
}

}  // namespace powerwatch
