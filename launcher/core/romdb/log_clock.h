// Elapsed times for the build's log lines, on the monotonic clock.
#pragma once

#include <chrono>

using LogClock = std::chrono::steady_clock;

inline unsigned long microsSince(LogClock::time_point start) {
    auto spent = LogClock::now() - start;
    return static_cast<unsigned long>(std::chrono::duration_cast<std::chrono::microseconds>(spent).count());
}

inline long msSince(LogClock::time_point start) { return static_cast<long>(microsSince(start) / 1000); }
