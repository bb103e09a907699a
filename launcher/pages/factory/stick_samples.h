// The arithmetic of a stick calibration on paired X and Y samples: the
// radius filter that keeps rim or centre points, the range and first
// centre of a rotation, and the live view's dead zone and dot offset.
#pragma once

#include <cstddef>
#include <vector>

struct StickSamples {
    std::vector<int> x, y;  // one pair per frame, oldest first
    size_t size() const { return x.size() < y.size() ? x.size() : y.size(); }
    void add(int px, int py) {
        x.push_back(px);
        y.push_back(py);
    }
    void clear() {
        x.clear();
        y.clear();
    }
    // Drops the oldest pairs so that at most keep remain.
    void keepLast(size_t keep);
};

struct StickRange {
    int xMin = 0, xMax = 0, xZero = 0;
    int yMin = 0, yMax = 0, yZero = 0;
};

// Truncating integer mean, 0 for an empty list.
int sampleMean(const std::vector<int>& values);

// Keeps the pairs whose distance from (cx, cy) lies beyond (outer) or
// within a quarter of both spans; a pair at exactly that distance goes.
void filterByRadius(StickSamples& samples, int cx, int cy, const StickRange& range, bool outer);

// Range from the rotation's samples (fields of an empty list stay), then
// only rim points remain and their mean becomes the first centre.
void calcCenter(StickSamples& samples, StickRange& range);

// One axis of the live view: the reading shown (readings near the zero
// show as the zero, others are clamped to the range) and the dot's offset
// from the middle of a circle of size circle for a dot of size dot.
struct AxisView {
    int value;
    int offset;
};
AxisView liveAxis(int v, int zero, int min, int max, int circle, int dot);
// Both axes at once: each axis alone stops the dot at the circle's edge, so
// together they would reach the corners of the circle's square; a dot
// beyond the circle's edge is drawn back onto it, towards the middle.
void keepInCircle(AxisView& x, AxisView& y, int circleW, int circleH, int dotW, int dotH);
