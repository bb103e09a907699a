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
    : cal_(cal), xCode_(xCode), yCode_(yCode), skipLimit_(skipLimit) {}

void StickAxes::handle(const PadSerialFrame& frame, PadEventSink& sink) {
  int64_t vx = pad_scale_axis(frame.x(), cal_.x_min, cal_.x_zero, cal_.x_max);
  int64_t vy = pad_scale_axis(frame.y(), cal_.y_min, cal_.y_zero, cal_.y_max);
  if (vx * vx + vy * vy <= kDeadZoneSquared) vx = vy = 0;
  // Both axes are inverted: a raw position above the centre is negative.
  // X remembers the value written, Y the value before its negation.
  writeAxis(xCode_, static_cast<int>(-vx), static_cast<int>(-vx), &lastX_, sink);
  writeAxis(yCode_, static_cast<int>(vy), static_cast<int>(-vy), &lastY_, sink);
}

void StickAxes::writeAxis(int code, int tracked, int value, int* last, PadEventSink& sink) const {
  if (std::llabs(int64_t{tracked} - *last) < kMoveThreshold) return;
  *last = tracked;
  if (skipLimit_ && std::abs(value) == kAxisLimit) return;
  sink.axis(code, value);
}
