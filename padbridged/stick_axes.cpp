#include "stick_axes.h"

#include <cstdint>
#include <cstdlib>

namespace {
// Anything within this radius (of 32760) reads as the centre.
constexpr int64_t kDeadZoneSquared = int64_t{4095} * 4095 - 1;
// Smaller movements write nothing, so a resting stick stays quiet.
constexpr int64_t kMoveThreshold = 128;
}  // namespace

StickAxes::StickAxes(const PadCalibration& cal, int xCode, int yCode, bool skipLimit)
    : mCal(cal), mXCode(xCode), mYCode(yCode), mSkipLimit(skipLimit) {}

void StickAxes::handle(const PadSerialFrame& frame, PadEventSink& sink) {
    int64_t vx = pad_scale_axis(frame.x(), mCal.x_min, mCal.x_zero, mCal.x_max);
    int64_t vy = pad_scale_axis(frame.y(), mCal.y_min, mCal.y_zero, mCal.y_max);
    if (vx * vx + vy * vy <= kDeadZoneSquared) vx = vy = 0;
    // Both axes are inverted: a raw position above the centre is negative.
    // X remembers the value written, Y the value before its negation.
    writeAxis(mXCode, static_cast<int>(-vx), static_cast<int>(-vx), &mLastX, sink);
    writeAxis(mYCode, static_cast<int>(vy), static_cast<int>(-vy), &mLastY, sink);
}

void StickAxes::writeAxis(int code, int tracked, int value, int* last, PadEventSink& sink) const {
    if (std::llabs(int64_t{tracked} - *last) < kMoveThreshold) return;
    *last = tracked;
    if (mSkipLimit && std::abs(value) == kAxisLimit) return;
    sink.axis(code, value);
}
