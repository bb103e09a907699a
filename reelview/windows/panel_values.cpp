/*
 * Turns millisecond counts into the panel's time texts and into a number of bar pieces, by integer
 * arithmetic that cuts fractions off and keeps no state between calls.
 */
#include "panel_values.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr int kHourSeconds = 3600;

void formatLong(int seconds, char* text, size_t size) {
    snprintf(text, size, "%d:%02d:%02d", seconds / kHourSeconds, seconds % kHourSeconds / 60, seconds % 60);
}

}  // namespace

void formatPositionText(int positionMs, char* text, size_t size) {
    int seconds = positionMs / 1000;
    if (seconds < 0) seconds = 0;
    // Exactly 3600 s stays in the short form and reads "60:00"; 3601 s reads "1:00:01".
    if (seconds > kHourSeconds) return formatLong(seconds, text, size);
    snprintf(text, size, "%02d:%02d", seconds / 60, seconds % 60);
}

void formatDurationText(int durationMs, char* text, size_t size) {
    const int seconds = durationMs / 1000;
    if (seconds > kHourSeconds) return formatLong(seconds, text, size);
    // Minutes from the milliseconds: a negative duration shows as such.
    snprintf(text, size, "%02d:%02d", durationMs / 60000, seconds % 60);
}

int progressPieces(int length, int capsWidth, int pieceWidth, int positionMs, int durationMs) {
    const int64_t room = static_cast<int64_t>(length) - capsWidth;
    if (room <= 0 || pieceWidth <= 0 || durationMs <= 0 || positionMs <= 0) return 0;
    const int64_t most = room / pieceWidth;
    // Multiplying before dividing keeps the fraction, and 64 bits hold the product: room 480,
    // pieces of 10 and 30000 of 60000 ms give 24 of at most 48.
    const int64_t pieces = room * positionMs / (static_cast<int64_t>(pieceWidth) * durationMs);
    return static_cast<int>(pieces < most ? pieces : most);
}
