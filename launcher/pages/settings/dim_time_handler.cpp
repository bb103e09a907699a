#include "dim_time_handler.h"

#include "langutil.h"
#include "zorvik_event.h"

#include <cstdio>

namespace {

constexpr int kNever = -1;
// The cycle in minutes, Never before the first and after the last.
constexpr int kMinutes[] = {2, 5, 10, 15, 30};
constexpr int kSteps = sizeof kMinutes / sizeof kMinutes[0];

bool isNever(int seconds) { return seconds <= 0; }

}  // namespace

int nextDimTime(int seconds, int key) {
    if (key != KEY_LEFT && key != KEY_RIGHT) return seconds;
    const bool right = key == KEY_RIGHT;
    if (isNever(seconds)) return (right ? kMinutes[0] : kMinutes[kSteps - 1]) * 60;
    const int minutes = seconds / 60;
    for (int i = 0; i < kSteps; ++i) {
        if (kMinutes[i] != minutes) continue;
        const int next = right ? i + 1 : i - 1;
        return next < 0 || next >= kSteps ? kNever : kMinutes[next] * 60;
    }
    return kNever;
}

int DimTimeHandler::changeValue(int key) {
    SetKeyShm(mShm, MONITOR_DIM_TIME, nextDimTime(GetKeyShm(mShm, MONITOR_DIM_TIME), key));
    return 1;
}

const char* DimTimeHandler::getShowValue() {
    const int seconds = GetKeyShm(mShm, MONITOR_DIM_TIME);
    if (isNever(seconds)) return getLangStr(STRING_NEVER);
    // The language's text is kept only when it takes the English one's
    // arguments, so it is safe as a format.
    snprintf(mDispBuf, sizeof mDispBuf, getLangStr(STRING_MINUTES_FMT), seconds / 60);
    return mDispBuf;
}
