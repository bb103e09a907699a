/*
 * Turns the frames of two samplers into a stored calibration. frame() hands each frame to the
 * handler of the current phase: waitFrame looks for movement, rotateFrame gathers the rim,
 * restFrame measures the centre. Both sticks share one sample list and one range, so only one is
 * calibrated at a time, and mStep decides whose frames count. choose() enters a waiting phase;
 * pressB() cancels a phase or stores the result. The public methods take mLock, and the private
 * ones expect it held.
 */
#include "stick_calibration.h"

#include <fcntl.h>
#include <unistd.h>

#include "shared_files.h"
#include "zorvik_logger.h"

namespace {

constexpr size_t kWaitWindow = 30;
constexpr int kMovementSpan = 200;
// With the sampler's 16 ms pause after each frame, 200 frames take at least about 3.2 s, which is
// within both rotation limits.
constexpr size_t kRotationSamples = 200;
// The right stick's rotation is shorter.
constexpr int64_t kLeftRotationMs = 7999;
constexpr int64_t kRightRotationMs = 5999;
constexpr int64_t kRestMs = 7999;
constexpr size_t kRestFilterFrom = 100;
constexpr size_t kRestKept = 50;

// Needs a non-empty list, as front() is read first; waitFrame calls it only with a full window.
int span(const std::vector<int>& v) {
    int lo = v.front(), hi = v.front();
    for (int value : v) {
        lo = value < lo ? value : lo;
        hi = value > hi ? value : hi;
    }
    return hi - lo;
}

bool ordered(const StickRange& r) {
    return r.xMin < r.xZero && r.xZero < r.xMax && r.yMin < r.yZero && r.yZero < r.yMax;
}

}  // namespace

// Keeps the two pointers, not copies, so the path strings must outlive this object.
StickCalibration::StickCalibration(const char* leftFile, const char* rightFile)
    : mLeftFile(leftFile), mRightFile(rightFile) {
    mLeftCal = pk_read_cal_config(leftFile);
    mRightCal = pk_read_cal_config(rightFile);
}

void StickCalibration::frame(Stick side, int x, int y, int64_t nowMs) {
    std::lock_guard<std::mutex> hold(mLock);
    if (mStep == kStepLive) {
        (side == Stick::kLeft ? mLeftX : mRightX) = x;
        (side == Stick::kLeft ? mLeftY : mRightY) = y;
        return;
    }
    // The phase is counted from the stick's own first one: at step 6 a right frame gives 6 - 5 = 1
    // and rotates, a left one gives 5 and is dropped.
    const int first = side == Stick::kLeft ? kStepLeftWait : kStepRightWait;
    switch (mStep - first) {
        case 0:
            waitFrame(x, y);
            break;
        case 1:
            rotateFrame(side, x, y, nowMs);
            break;
        case 2:
            restFrame(x, y, nowMs);
            break;
        default:
            break;  // the other stick's phase, or done
    }
}

// The clock is only reset here and starts with the phase's first frame, so a silent port uses up
// no time. The samples are left to the caller.
void StickCalibration::startPhase(int step) {
    mStep = step;
    mStepStarted = false;
    mStepStartMs = 0;
}

void StickCalibration::waitFrame(int x, int y) {
    if (mSamples.size() < kWaitWindow) {
        mSamples.add(x, y);
        return;
    }
    // The full window is judged before the new frame joins it: spans of 201 on both axes pass, 200
    // does not. The frame that finds movement is itself not kept.
    const int spanX = span(mSamples.x), spanY = span(mSamples.y);
    if (spanX > kMovementSpan && spanY > kMovementSpan) {
        mSamples.clear();
        startPhase(mStep + 1);
        return;
    }
    mSamples.add(x, y);
    mSamples.keepLast(kWaitWindow);
}

void StickCalibration::rotateFrame(Stick side, int x, int y, int64_t nowMs) {
    const int64_t limit = side == Stick::kLeft ? kLeftRotationMs : kRightRotationMs;
    // The time is checked only when a frame arrives. The phase's first frame has been stored by
    // then, so centre() has at least one sample.
    if (mStepStarted && nowMs - mStepStartMs > limit) return centre(side);
    if (!mStepStarted) {
        mStepStarted = true;
        mStepStartMs = nowMs;
    }
    if (mSamples.size() < kRotationSamples) {
        mSamples.add(x, y);
        return;
    }
    centre(side);
}

void StickCalibration::centre(Stick side) {
    calcCenter(mSamples, mRange);
    tprintf("mXZero=%d, mYZero=%d\n", mRange.xZero, mRange.yZero);
    // The right stick's rim samples stay for the rest phase's filter.
    if (side == Stick::kLeft) mSamples.clear();
    startPhase(mStep + 1);
}

// Until the limit, 100 gathered pairs are filtered to those near the first centre: if 60 remain,
// the newest 50 give the zero; if 40 remain, the new frame joins them and gathering goes on to 100
// again. After the limit the newest 50 or fewer are averaged unfiltered.
void StickCalibration::restFrame(int x, int y, int64_t nowMs) {
    const bool timedOut = mStepStarted && nowMs - mStepStartMs > kRestMs;
    if (!mStepStarted) {
        mStepStarted = true;
        mStepStartMs = nowMs;
    }
    if (!timedOut) {
        if (mSamples.size() < kRestFilterFrom) {
            mSamples.add(x, y);
            return;
        }
        filterByRadius(mSamples, mRange.xZero, mRange.yZero, mRange, false);
        tprintf("checkStep2Data xlist %ld, ylist %ld\n", static_cast<long>(mSamples.x.size()),
                static_cast<long>(mSamples.y.size()));
        if (mSamples.size() <= kRestKept) {
            mSamples.add(x, y);
            return;
        }
    }
    mSamples.keepLast(kRestKept);
    mRange.xZero = sampleMean(mSamples.x);
    mRange.yZero = sampleMean(mSamples.y);
    startPhase(mStep + 1);
}

void StickCalibration::choose(int stick) {
    std::lock_guard<std::mutex> hold(mLock);
    if (stick == static_cast<int>(Stick::kLeft)) startPhase(kStepLeftWait);
    if (stick == static_cast<int>(Stick::kRight)) startPhase(kStepRightWait);
    mSamples.clear();
}

BResult StickCalibration::pressB() {
    std::lock_guard<std::mutex> hold(mLock);
    if (mStep == kStepLive) return BResult::kClose;
    if (mStep != kStepLeftDone && mStep != kStepRightDone) {
        // A dead port must not trap the user in a phase.
        mSamples.clear();
        startPhase(kStepLive);
        return BResult::kCancelled;
    }
    // Read before startPhase overwrites mStep.
    const bool left = mStep == kStepLeftDone;
    startPhase(kStepLive);
    mSamples.clear();
    if (!ordered(mRange)) {
        tprintf("calibration rejected: x %d<%d<%d y %d<%d<%d\n", mRange.xMin, mRange.xZero, mRange.xMax, mRange.yMin,
                mRange.yZero, mRange.yMax);
        return BResult::kRejected;
    }
    PadCalibration cal;
    cal.x_min = mRange.xMin;
    cal.x_max = mRange.xMax;
    cal.y_min = mRange.yMin;
    cal.y_max = mRange.yMax;
    cal.x_zero = mRange.xZero;
    cal.y_zero = mRange.yZero;
    (left ? mLeftCal : mRightCal) = cal;
    if (pk_write_cal_config(left ? mLeftFile : mRightFile, cal) != 0) return BResult::kNotWritten;
    const int flag = open(kPadRestartFlag, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (flag >= 0) close(flag);
    return BResult::kSaved;
}

int StickCalibration::step() {
    std::lock_guard<std::mutex> hold(mLock);
    return mStep;
}

void StickCalibration::liveReading(Stick side, int* x, int* y) {
    std::lock_guard<std::mutex> hold(mLock);
    *x = side == Stick::kLeft ? mLeftX : mRightX;
    *y = side == Stick::kLeft ? mLeftY : mRightY;
}

PadCalibration StickCalibration::stored(Stick side) {
    std::lock_guard<std::mutex> hold(mLock);
    return side == Stick::kLeft ? mLeftCal : mRightCal;
}

StickRange StickCalibration::result() {
    std::lock_guard<std::mutex> hold(mLock);
    return mRange;
}
