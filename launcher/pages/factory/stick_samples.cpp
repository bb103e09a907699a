/*
 * Computes a stick's range, centre and on-screen dot from plain numbers and keeps no state between
 * calls. For a calibration, calcCenter sets the range first, because filterByRadius takes its
 * radius from it, and then averages the rim points that are left. For the live view, liveAxis
 * places the dot on one axis and keepInCircle corrects both offsets together.
 */
#include "stick_samples.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "zorvik_logger.h"

namespace {

// A reading whose distance from the zero fits seven or more times into the
// range on its side counts as the zero.
constexpr float kDeadZoneRatio = 6.6666665f;

}  // namespace

void StickSamples::keepLast(size_t keep) {
    if (x.size() > keep) x.erase(x.begin(), x.end() - static_cast<long>(keep));
    if (y.size() > keep) y.erase(y.begin(), y.end() - static_cast<long>(keep));
}

int sampleMean(const std::vector<int>& values) {
    if (values.empty()) return 0;
    int64_t sum = 0;
    for (int v : values) sum += v;
    // The cast keeps the division signed: -3 and -4 give -7 / 2 = -3.
    return static_cast<int>(sum / static_cast<int64_t>(values.size()));
}

void filterByRadius(StickSamples& samples, int cx, int cy, const StickRange& range, bool outer) {
    const float rx = static_cast<float>(range.xMax - range.xMin) * 0.25f;
    const float ry = static_cast<float>(range.yMax - range.yMin) * 0.25f;
    StickSamples kept;
    const size_t pairs = samples.size();
    for (size_t i = 0; i < pairs; ++i) {
        const double dx = samples.x[i] - cx, dy = samples.y[i] - cy;
        const float d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        // Spans of 1000 and 800 give limits of 250 and 200: outer needs more than 250, inner less
        // than 200, and a distance of 220 is dropped either way.
        const bool keep = outer ? (d > rx && d > ry) : (d < rx && d < ry);
        if (keep) kept.add(samples.x[i], samples.y[i]);
    }
    tprintf("filterByRadius (%d %d) -> (%d %d)\n", static_cast<int>(samples.x.size()),
            static_cast<int>(samples.y.size()), static_cast<int>(kept.x.size()), static_cast<int>(kept.y.size()));
    samples = std::move(kept);
}

void calcCenter(StickSamples& samples, StickRange& range) {
    const int xMean = sampleMean(samples.x), yMean = sampleMean(samples.y);
    if (!samples.x.empty()) {
        range.xMin = *std::min_element(samples.x.begin(), samples.x.end());
        range.xMax = *std::max_element(samples.x.begin(), samples.x.end());
    }
    if (!samples.y.empty()) {
        range.yMin = *std::min_element(samples.y.begin(), samples.y.end());
        range.yMax = *std::max_element(samples.y.begin(), samples.y.end());
    }
    tprintf("xmin=%d, xmax=%d, ymin=%d, ymax=%d\n", range.xMin, range.xMax, range.yMin, range.yMax);
    filterByRadius(samples, xMean, yMean, range, true);
    range.xZero = sampleMean(samples.x);
    range.yZero = sampleMean(samples.y);
}

// With zero 500, max 900, circle 200 and dot 40, travel is 80. Reading 557 gives 400 / 57 = 7 in
// whole numbers and shows as 500; 558 gives 6 and stays. Reading 900 gives 80 * 400 / -400 = -80,
// so the offset's sign is opposite to the deflection's.
AxisView liveAxis(int v, int zero, int min, int max, int circle, int dot) {
    const int travel = circle / 2 - dot / 2;
    int shown;
    int divisor;
    if (v > zero) {
        if (static_cast<float>((max - zero) / (v - zero)) > kDeadZoneRatio) v = zero;
        shown = std::min(v, max);
        divisor = zero - max;
    } else {
        if (v<zero&& static_cast<float>((zero - min) / (zero - v))> kDeadZoneRatio) v = zero;
        shown = std::max(v, min);
        divisor = min - zero;
    }
    return {shown, divisor == 0 ? 0 : travel * (shown - zero) / divisor};
}

void keepInCircle(AxisView& x, AxisView& y, int circleW, int circleH, int dotW, int dotH) {
    const int travelX = circleW / 2 - dotW / 2, travelY = circleH / 2 - dotH / 2;
    if (travelX <= 0 || travelY <= 0) return;
    // With travels of 80, offsets of 80 and 80 give a reach of 1.41 and both become 57; one
    // divisor for both keeps the direction.
    const double reach = std::hypot(static_cast<double>(x.offset) / travelX, static_cast<double>(y.offset) / travelY);
    if (reach <= 1) return;
    x.offset = static_cast<int>(std::lround(x.offset / reach));
    y.offset = static_cast<int>(std::lround(y.offset / reach));
}
