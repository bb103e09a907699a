// The calibration's phases fed frame by frame with their times, the radius
// filter and the live view's dead zone as tables, and what B stores.
#include "stick_calibration.h"

#include <gtest/gtest.h>

#include <cmath>

#include "devsim.h"
#include "shared_files.h"

namespace {

// Tests hand both paths to StickCalibration, so a run with one stick can also check that the other
// stick's file is never created.
const char kLeft[] = "/mnt/UDISK/joypad.config";
const char kRight[] = "/mnt/UDISK/joypad_right.config";

// Feeds the rim of a circle around (2000, 2000) of radius 900, from the
// compass points and the diagonals, 20 ms apart.
int64_t feedCircle(StickCalibration& cal, Stick side, int frames, int64_t t) {
    // The angle steps by 45 degrees and repeats every eight frames, so x and y each run from 1100
    // to 2900. A diagonal point is 636 away on both axes, for example (2636, 2636). The returned
    // time is 20 ms after the last frame, so calls can be chained without a gap.
    for (int i = 0; i < frames; ++i, t += 20) {
        const double a = (i % 8) * M_PI / 4;
        cal.frame(side, 2000 + static_cast<int>(std::lround(900 * std::cos(a))),
                  2000 + static_cast<int>(std::lround(900 * std::sin(a))), t);
    }
    return t;
}

int64_t feedRest(StickCalibration& cal, Stick side, int x, int y, int frames, int64_t t) {
    for (int i = 0; i < frames; ++i, t += 20) cal.frame(side, x, y, t);
    return t;
}

class StickCalibrationTest : public ::testing::Test {
protected:
    // Every test starts with none of the three files present, so a file found later was written by
    // that test.
    void SetUp() override {
        devsim::removePath(kLeft);
        devsim::removePath(kRight);
        devsim::removePath(kPadRestartFlag);
    }
};

TEST_F(StickCalibrationTest, CirclesThenRestWriteTheCalibrationAndTheRestartFlag) {
    for (Stick side : {Stick::kLeft, Stick::kRight}) {
        // Called again by hand because the left stick's run leaves its file and the restart flag
        // behind, and the right stick's run expects the left file to be missing.
        SetUp();
        StickCalibration cal(kLeft, kRight);
        // The left stick walks steps 1 to 4 and the right one steps 5 to 8, so both runs can be
        // checked relative to their first step.
        const int first = side == Stick::kLeft ? 1 : 5;
        cal.choose(static_cast<int>(side));
        // Thirty pairs are gathered before the waiting phase tests any movement, so the 31st frame
        // is the first that can start the rotation.
        int64_t t = feedCircle(cal, side, 31, 1000);
        EXPECT_EQ(cal.step(), first + 1);
        t = feedCircle(cal, side, 201, t);
        EXPECT_EQ(cal.step(), first + 2);
        t = feedRest(cal, side, 2010, 1990, 120, t);
        ASSERT_EQ(cal.step(), first + 3);
        ASSERT_EQ(cal.pressB(), BResult::kSaved);
        EXPECT_EQ(cal.step(), kStepLive);
        const char* file = side == Stick::kLeft ? kLeft : kRight;
        // The limits are the circle's 2000 - 900 and 2000 + 900. The zero is the rest point, not
        // the circle's centre, which shows that the two phases feed different fields.
        EXPECT_EQ(devsim::readFile(file), "x_min=1100\nx_max=2900\ny_min=1100\ny_max=2900\nx_zero=2010\ny_zero=1990\n");
        EXPECT_FALSE(devsim::fileExists(side == Stick::kLeft ? kRight : kLeft));
        EXPECT_TRUE(devsim::fileExists(kPadRestartFlag));
        // Reading the file back through the parser must give the same values that the object
        // adopted in memory.
        const PadCalibration read = pad_read_calibration(file).cal;
        EXPECT_EQ(read, cal.stored(side));
        EXPECT_EQ(read.x_zero, 2010);
    }
}

TEST_F(StickCalibrationTest, DegenerateRunsWriteNothingAndAdoptNothing) {
    // The stick came to rest off its range: the rest phase times out with a zero above the maximum.
    StickCalibration cal(kLeft, kRight);
    cal.choose(1);
    // 232 frames are the 31 that leave the waiting phase plus the 201 that end the rotation.
    int64_t t = feedCircle(cal, Stick::kLeft, 232, 1000);
    ASSERT_EQ(cal.step(), 3);
    t = feedRest(cal, Stick::kLeft, 3100, 3100, 401, t);
    // t is already 20 ms after the last frame, so this one arrives 8020 ms after it and ends the
    // phase by time.
    t = feedRest(cal, Stick::kLeft, 3100, 3100, 1, t + 8000);
    ASSERT_EQ(cal.step(), 4);
    // The zero of 3100 lies above the maximum of 2900. B still returns to the live view, but
    // neither file appears and the stored calibration keeps its default values.
    EXPECT_EQ(cal.pressB(), BResult::kRejected);
    EXPECT_EQ(cal.step(), kStepLive);
    EXPECT_FALSE(devsim::fileExists(kLeft));
    EXPECT_FALSE(devsim::fileExists(kPadRestartFlag));
    EXPECT_EQ(cal.stored(Stick::kLeft), PadCalibration{});
}

TEST_F(StickCalibrationTest, BClosesTheLiveViewAndCancelsEveryPhase) {
    struct Case {
        int stick;
        int circleFrames, restFrames;
        int step;
    };
    // No circle frames leave the stick waiting, 31 put it in the rotation and 232 in the rest
    // phase, for each stick in turn.
    const Case cases[] = {{1, 0, 0, 1}, {1, 31, 0, 2}, {1, 232, 0, 3}, {2, 0, 0, 5}, {2, 31, 0, 6}, {2, 232, 0, 7}};
    for (const Case& c : cases) {
        StickCalibration cal(kLeft, kRight);
        // With no stick chosen B asks to close. After choose() the same button only cancels and
        // goes back to the live view.
        EXPECT_EQ(cal.pressB(), BResult::kClose);
        cal.choose(c.stick);
        const Stick side = static_cast<Stick>(c.stick);
        feedCircle(cal, side, c.circleFrames, 1000);
        ASSERT_EQ(cal.step(), c.step);
        EXPECT_EQ(cal.pressB(), BResult::kCancelled);
        EXPECT_EQ(cal.step(), kStepLive);
        EXPECT_FALSE(devsim::fileExists(kPadRestartFlag));
    }
}

TEST_F(StickCalibrationTest, PhaseStepsAtTheirLimits) {
    struct Case {
        const char* what;
        Stick side;
        int frames;     // circle frames fed after the waiting phase
        int64_t gapMs;  // added before one more frame
        int step;
    };
    // The time limits count from the first frame of the second circle. Ten frames span 9 * 20 =
    // 180 ms, so a gap of 7999 - 180 puts the extra frame exactly 7999 ms after that first one.
    const Case cases[] = {
        {"200 pairs collected", Stick::kLeft, 200, 0, 2},
        {"the 201st frame ends the rotation", Stick::kLeft, 201, 0, 3},
        {"left at 7999 ms still rotates", Stick::kLeft, 10, 7999 - 180, 2},
        {"left past 7999 ms", Stick::kLeft, 10, 8000 - 180, 3},
        {"right at 5999 ms still rotates", Stick::kRight, 10, 5999 - 180, 6},
        {"right past 5999 ms", Stick::kRight, 10, 6000 - 180, 7},
    };
    for (const Case& c : cases) {
        StickCalibration cal(kLeft, kRight);
        cal.choose(static_cast<int>(c.side));
        int64_t t = feedCircle(cal, c.side, 31, 1000);
        t = feedCircle(cal, c.side, c.frames, t);
        // t - 20 is the time of the last frame fed, from which the gap is measured. Rows with a
        // gap of 0 get no extra frame and test the frame count alone.
        if (c.gapMs) feedCircle(cal, c.side, 1, t - 20 + c.gapMs);
        EXPECT_EQ(cal.step(), c.step) << c.what;
    }
}

TEST_F(StickCalibrationTest, WaitingNeedsMoreThan200OnBothAxes) {
    struct Case {
        int spanX, spanY;
        int step;
    };
    // A span of exactly 200 on either axis keeps the phase waiting, however far the other axis
    // moves; 201 on both is enough.
    const Case cases[] = {{200, 500, 1}, {500, 200, 1}, {201, 201, 2}};
    for (const Case& c : cases) {
        StickCalibration cal(kLeft, kRight);
        cal.choose(1);
        for (int i = 0; i < 29; ++i) cal.frame(Stick::kLeft, 2000, 2000, i);
        cal.frame(Stick::kLeft, 2000 + c.spanX, 2000 + c.spanY, 29);  // the 30th pair is taken without a test
        EXPECT_EQ(cal.step(), 1);
        // Odd frames sit at the far point and even ones at the centre, so the tested pairs contain
        // both ends of the span.
        for (int i = 30; i < 70; ++i) cal.frame(Stick::kLeft, 2000 + (i % 2) * c.spanX, 2000 + (i % 2) * c.spanY, i);
        EXPECT_EQ(cal.step(), c.step) << c.spanX << " " << c.spanY;
    }
}

TEST_F(StickCalibrationTest, ChoosingRestartsAndOtherChoicesKeepTheStep) {
    StickCalibration cal(kLeft, kRight);
    cal.choose(1);
    feedCircle(cal, Stick::kLeft, 40, 1000);
    ASSERT_EQ(cal.step(), 2);
    // 3 stands for neither stick, so the running calibration goes on; choosing 2 abandons it and
    // starts the right stick at step 5.
    cal.choose(3);
    EXPECT_EQ(cal.step(), 2);
    cal.choose(2);
    EXPECT_EQ(cal.step(), 5);
    feedCircle(cal, Stick::kLeft, 40, 5000);  // the other stick's frames change nothing
    EXPECT_EQ(cal.step(), 5);
}

TEST(StickSamplesTest, RadiusFilterKeepsRimOrCentreAndDropsTheBoundary) {
    StickRange range;
    range.xMin = 1000, range.xMax = 3000;  // quarter span 500
    range.yMin = 1000, range.yMax = 2600;  // quarter span 400
    struct Case {
        int x, y;
        bool outer, inner;
    };
    // The outer filter keeps distances above the larger quarter span, 500, and the inner one those
    // below the smaller, 400. Both limits are excluded: 2399 is inner, 2400 and 2500 are neither,
    // 2501 is outer. The last point is at sqrt(300² + 400²) = 500.
    const Case cases[] = {
        {2000, 2000, false, true},  {2399, 2000, false, true}, {2400, 2000, false, false}, {2450, 2000, false, false},
        {2500, 2000, false, false}, {2501, 2000, true, false}, {2300, 2400, false, false},  // distance 500 exactly
    };
    for (const Case& c : cases) {
        for (bool outer : {true, false}) {
            StickSamples s;
            s.add(c.x, c.y);
            filterByRadius(s, 2000, 2000, range, outer);
            EXPECT_EQ(s.size(), (outer ? c.outer : c.inner) ? 1u : 0u) << c.x << "," << c.y << " outer " << outer;
        }
    }
}

// Without movement the minimum equals the maximum on each axis. The zeros then come out as 0
// rather than 2000 and 2010, and the samples are used up.
TEST(StickSamplesTest, CentreOfAStillStickIsZero) {
    StickSamples s;
    for (int i = 0; i < 10; ++i) s.add(2000, 2010);
    StickRange range;
    calcCenter(s, range);
    EXPECT_EQ(range.xMin, 2000);
    EXPECT_EQ(range.yMax, 2010);
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(range.xZero, 0);
    EXPECT_EQ(range.yZero, 0);
}

TEST(StickSamplesTest, LiveViewDeadZoneAndClamp) {
    struct Case {
        int v, shown, offset;
    };
    // Zero 2150, range 1050..2900, circle 200 and dot 20: 90 pixels of travel.
    const Case cases[] = {
        {2150, 2150, 0}, {2151, 2150, 0}, {2257, 2150, 0},  {2258, 2258, -12}, {2900, 2900, -90}, {4000, 2900, -90},
        {2149, 2150, 0}, {1993, 2150, 0}, {1992, 1992, 12}, {1050, 1050, 90},  {0, 1050, 90},
    };
    for (const Case& c : cases) {
        // The dead zone scales with each side of the zero: 107 of 750 above it and 157 of 1100
        // below it still show 2150. Just outside, 2258 gives 108 * 90 / 750 = 12.96, cut to 12,
        // with the sign turned round. Values outside the range are clamped first.
        const AxisView view = liveAxis(c.v, 2150, 1050, 2900, 200, 20);
        EXPECT_EQ(view.value, c.shown) << c.v;
        EXPECT_EQ(view.offset, c.offset) << c.v;
    }
    EXPECT_EQ(liveAxis(3000, 2900, 1050, 2900, 200, 20).offset, 0);  // zero at the maximum: no division
}

TEST(StickSamplesTest, BothAxesKeepTheDotInsideTheCircle) {
    struct Case {
        int x, y, shownX, shownY;
    };
    // Circle 200, dot 24: 88 pixels of travel each way.
    const Case cases[] = {
        {88, 88, 62, 62}, {-88, 88, -62, 62}, {88, 0, 88, 0}, {0, -88, 0, -88}, {60, 60, 60, 60}, {88, 30, 83, 28},
    };
    for (const Case& c : cases) {
        AxisView x = {0, c.x}, y = {0, c.y};
        // An offset longer than 88 is scaled back along its own direction: (88, 30) has length
        // 92.97, so it becomes (83.3, 28.4), cut to (83, 28). (60, 60) has length 84.9 and stays.
        keepInCircle(x, y, 200, 200, 24, 24);
        EXPECT_EQ(x.offset, c.shownX) << c.x << "," << c.y;
        EXPECT_EQ(y.offset, c.shownY) << c.x << "," << c.y;
    }
    AxisView x = {0, 5}, y = {0, 5};
    keepInCircle(x, y, 20, 20, 24, 24);  // a dot larger than its circle stays where it is
    EXPECT_EQ(x.offset, 5);
}

}  // namespace
