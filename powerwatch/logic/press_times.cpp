#include "press_times.h"

namespace powerwatch {

void PressTimes::record(PressKey key, long now) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mAt[key] == 0) mAt[key] = now;
}

void PressTimes::clear(PressKey key) {
    std::lock_guard<std::mutex> lock(mMutex);
    mAt[key] = 0;
}

long PressTimes::take(PressKey key) {
    std::lock_guard<std::mutex> lock(mMutex);
    long at = mAt[key];
    mAt[key] = 0;
    return at;
}

PressSnapshot PressTimes::read() {
    std::lock_guard<std::mutex> lock(mMutex);
    PressSnapshot snapshot;
    for (int k = 0; k < PRESS_KEY_COUNT; ++k) snapshot.at[k] = mAt[k];
    return snapshot;
}

}  // namespace powerwatch
