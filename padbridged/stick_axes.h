// One analog stick: its calibration, the dead zone and the movement
// threshold that decide which axis values are written.
#pragma once

#include "calibration.h"
#include "pad_events.h"
#include "padframe.h"

class StickAxes {
public:
    // skipLimit: the left stick does not write a value at the axis limit.
    StickAxes(const PadCalibration& cal, int xCode, int yCode, bool skipLimit);

    void handle(const PadSerialFrame& frame, PadEventSink& sink);

private:
    // Writes value when tracked moved far enough from last, which then
    // remembers tracked.
    void writeAxis(int code, int tracked, int value, int* last, PadEventSink& sink) const;

    PadCalibration mCal;
    int mXCode;
    int mYCode;
    bool mSkipLimit;
    int mLastX = -1;  // the X value last written
    int mLastY = -1;  // the Y value last written, before its negation
};
