#include "bar_motion.h"

#include "zorvik_logger.h"

#include <climits>
#include <cstdlib>

namespace {
constexpr int kSlowest = 40;
}

uint32_t bar_clock() { return static_cast<uint32_t>(systemms()); }

int read_speed(const char* text) {
    long v = std::strtol(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    return v < kSlowest ? kSlowest : static_cast<int>(v);
}

uint64_t bar_step(BarMotion& bar, uint32_t ms, int speed, uint32_t run) {
    // Unsigned, so a difference across the 32-bit wrap stays right; half
    // the range or more can only be a clock set back.
    const uint32_t diff = ms - bar.lastms;
    if (diff > INT32_MAX) {
        bar.lastms = ms;
        return 0;
    }
    const uint64_t off = uint64_t{diff} * static_cast<uint64_t>(speed > 0 ? speed : 0) / 100;
    bar.pos = static_cast<uint32_t>((bar.pos + off % run) % run);
    if (off > 0) bar.lastms = ms;
    return off;
}
