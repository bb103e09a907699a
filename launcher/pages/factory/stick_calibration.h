// The stick calibration's state, shared by the window and the two port
// samplers: the phase, the samples, the result and both sticks' live
// readings and stored calibrations, under one lock that is never held
// across a wait. Frames carry their time so that the phases' limits are
// tested without waiting.
#pragma once

#include <cstdint>
#include <mutex>

#include "calibration.h"
#include "stick_samples.h"

enum class Stick { kLeft = 1, kRight = 2 };

// The phases: 0 live view of both sticks, then for the left stick 1 waiting
// for movement, 2 rotation, 3 rest, 4 done; 5 to 8 the same for the right.
enum CalibrationStep { kStepLive = 0, kStepLeftWait = 1, kStepLeftDone = 4, kStepRightWait = 5, kStepRightDone = 8 };

// What B did.
enum class BResult { kClose, kCancelled, kSaved, kRejected, kNotWritten };

class StickCalibration {
public:
    // The files the stored calibrations come from and go to.
    StickCalibration(const char* leftFile, const char* rightFile);

    // One frame of a sampler, taken at nowMs.
    void frame(Stick side, int x, int y, int64_t nowMs);
    // The stick choice: 1 left, 2 right starts its waiting phase; every
    // value empties the samples.
    void choose(int stick);
    // B: closes the live view, cancels a phase in progress, or stores a
    // finished one (written only when min < zero < max on both axes, then
    // the restart flag).
    BResult pressB();

    int step();
    void liveReading(Stick side, int* x, int* y);
    PadCalibration stored(Stick side);
    StickRange result();

private:
    void waitFrame(int x, int y);
    void rotateFrame(Stick side, int x, int y, int64_t nowMs);
    void restFrame(int x, int y, int64_t nowMs);
    void centre(Stick side);
    void startPhase(int step);

    const char* mLeftFile;
    const char* mRightFile;
    std::mutex mLock;
    int mStep = kStepLive;
    int mLeftX = 0, mLeftY = 0, mRightX = 0, mRightY = 0;
    PadCalibration mLeftCal, mRightCal;
    StickRange mRange;
    StickSamples mSamples;
    bool mStepStarted = false;
    int64_t mStepStartMs = 0;
};
