// The moving bar of fbsweep and vsyncbar: the clock, the speed argument
// and the bar's steps along its run.
#pragma once

#include <cstdint>

// The time of day in milliseconds, modulo 2^32: only differences count.
uint32_t bar_clock();

// The speed argument as atoi reads it (no digits: 0), at least 40.
int read_speed(const char* text);

// Where the bar stands and since when.
struct BarMotion {
    uint32_t lastms = 0;  // time of the bar's last move
    uint32_t pos = 0;     // its left edge, below the run's length
};

// One frame at time `ms`: the bar advances speed / 100 pixels a
// millisecond since its last move, in whole pixels, and wraps at `run`.
// Time since the last move adds up while no whole pixel is due; a clock set
// back moves nothing and counts from the new time. The pixels moved.
uint64_t bar_step(BarMotion& bar, uint32_t ms, int speed, uint32_t run);
