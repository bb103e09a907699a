/*
 * Feeds hand-built frames to a right and a left PadHalf and compares the events of each frame
 * exactly, order included. Both halves are built from one set of flags, which the tests change
 * between frames, and both write into one sink. A half reports changes rather than states, so an
 * expectation depends on the frames fed before it and the steps within a test cannot be reordered.
 */
#include "pad_half.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include "recording_sink.h"

namespace {
using Events = std::vector<PadEvent>;

class PadHalfTest : public ::testing::Test {
protected:
    // Takes everything out of the sink on each call, so the result holds this frame's events
    // alone.
    Events feed(PadHalf& half, const PadSerialFrame& frame) {
        half.handle(frame, sink);
        return sink.take();
    }
    // Declared before the halves because members are built in this order and both halves are
    // constructed from it. Tests write to it later and expect the next frame to obey.
    PadFlags flags;
    RecordingSink sink;
    PadHalf right = PadHalf::right(PadCalibration(), flags);
    PadHalf left = PadHalf::left(PadCalibration(), flags);
};

TEST_F(PadHalfTest, RightHalfPressesInTableOrderAndReleases) {
    EXPECT_EQ(feed(right, make_frame(0xC1)), (Events{K(BTN_TR, 1), K(BTN_SELECT, 1), K(BTN_START, 1)}));
    EXPECT_EQ(feed(right, make_frame(0xC1)), Events{});
    // 0xC1 is 0x80, 0x40 and 0x01. Going to 0x40 lets go of the other two, and the bit still held,
    // BTN_SELECT, stays silent.
    EXPECT_EQ(feed(right, make_frame(0x40)), (Events{K(BTN_TR, 0), K(BTN_START, 0)}));
}

TEST_F(PadHalfTest, FaceButtonsWithAndWithoutRotation) {
    const struct {
        uint8_t bit;
        int plain;
        int rotated;
    } cases[] = {
        {0x10, BTN_EAST, BTN_WEST},
        {0x20, BTN_SOUTH, BTN_EAST},
        {0x04, BTN_WEST, BTN_NORTH},
        {0x08, BTN_NORTH, BTN_SOUTH},
    };
    for (bool rotate : {false, true}) {
        flags.rotate270 = rotate;
        for (const auto& c : cases) {
            int code = rotate ? c.rotated : c.plain;
            EXPECT_EQ(feed(right, make_frame(c.bit)), Events{K(code, 1)}) << int(c.bit) << " rotate " << rotate;
            EXPECT_EQ(feed(right, make_frame(0)), Events{K(code, 0)});
        }
    }
}

TEST_F(PadHalfTest, ReleaseGoesToThePressedCodeWhenRotationChangesMeanwhile) {
    EXPECT_EQ(feed(right, make_frame(0x10)), Events{K(BTN_EAST, 1)});
    flags.rotate270 = true;
    // The release must use the code that was pressed: sending BTN_WEST here would leave BTN_EAST
    // stuck down.
    EXPECT_EQ(feed(right, make_frame(0)), Events{K(BTN_EAST, 0)});
    EXPECT_EQ(feed(right, make_frame(0x10)), Events{K(BTN_WEST, 1)});
}

TEST_F(PadHalfTest, TriggersAndLeftKeys) {
    EXPECT_EQ(feed(right, make_frame(0x02)), Events{A(ABS_RZ, 255)});
    EXPECT_EQ(feed(right, make_frame(0)), Events{A(ABS_RZ, 0)});
    EXPECT_EQ(feed(left, make_frame(0x83)), (Events{K(BTN_TL, 1), K(BTN_MODE, 1), A(ABS_Z, 255)}));
    EXPECT_EQ(feed(left, make_frame(0x40)), (Events{K(BTN_TL, 0), K(BTN_MODE, 0), A(ABS_Z, 0)}));
}

TEST_F(PadHalfTest, HatDirections) {
    const struct {
        uint8_t bit;
        int code;
        int value;
    } cases[] = {
        {0x04, ABS_HAT0Y, -1},
        {0x20, ABS_HAT0Y, 1},
        {0x08, ABS_HAT0X, -1},
        {0x10, ABS_HAT0X, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(feed(left, make_frame(c.bit)), Events{A(c.code, c.value)}) << int(c.bit);
        EXPECT_EQ(feed(left, make_frame(0)), Events{A(c.code, 0)});
    }
}

TEST_F(PadHalfTest, HatReportsTheHeldDirection) {
    // One frame releasing one side and pressing the other, both ways.
    EXPECT_EQ(feed(left, make_frame(0x20)), Events{A(ABS_HAT0Y, 1)});
    // No zero comes between the two sides: the axis goes from 1 straight to -1 in one event.
    EXPECT_EQ(feed(left, make_frame(0x04)), Events{A(ABS_HAT0Y, -1)});
    EXPECT_EQ(feed(left, make_frame(0x20)), Events{A(ABS_HAT0Y, 1)});
    EXPECT_EQ(feed(left, make_frame(0x10)), (Events{A(ABS_HAT0Y, 0), A(ABS_HAT0X, 1)}));
    EXPECT_EQ(feed(left, make_frame(0x08)), Events{A(ABS_HAT0X, -1)});
    // The newest press wins; when it is let go the side still held counts.
    EXPECT_EQ(feed(left, make_frame(0x18)), Events{A(ABS_HAT0X, 1)});
    EXPECT_EQ(feed(left, make_frame(0x08)), Events{A(ABS_HAT0X, -1)});
    EXPECT_EQ(feed(left, make_frame(0)), Events{A(ABS_HAT0X, 0)});
}

TEST_F(PadHalfTest, TurboAlternatesFromTheFirstValidFrame) {
    flags.turboRight = 0x10;
    Events events;
    // Frames 1, 3 and 5 let the bit through and 2 and 4 mask it, so the sixth frame, further down,
    // is a masked one.
    for (int i = 0; i < 5; ++i)
        for (const PadEvent& e : feed(right, make_frame(0x10))) events.push_back(e);
    EXPECT_EQ(events, (Events{K(BTN_EAST, 1), K(BTN_EAST, 0), K(BTN_EAST, 1), K(BTN_EAST, 0), K(BTN_EAST, 1)}));

    // R, pressed with A on a masked frame, is not turbo; the left half
    // keeps its own phase.
    flags.turboLeft = 0x01;
    EXPECT_EQ(feed(right, make_frame(0x11)), (Events{K(BTN_TR, 1), K(BTN_EAST, 0)}));
    EXPECT_EQ(feed(left, make_frame(0x01)), Events{K(BTN_TL, 1)});
    // Turbo off: held from the next frame on.
    flags.turboRight = 0;
    EXPECT_EQ(feed(right, make_frame(0x11)), Events{K(BTN_EAST, 1)});
    EXPECT_EQ(feed(right, make_frame(0x11)), Events{});
}

TEST_F(PadHalfTest, SticksAfterCalibration) {
    // Right stick, default calibration: both axes inverted.
    const struct {
        int x, y;
        Events events;
    } frames[] = {
        {2150, 2150, {}},  // centre: no change from -1
        {2900, 2150, {A(ABS_RX, -32760)}},
        {3500, 2150, {}},  // held at the limit
        {1050, 2900, {A(ABS_RX, 32760), A(ABS_RY, -32760)}},
        {1051, 2899, {}},  // moved by less than 128
        {2400, 2150, {A(ABS_RX, -10920), A(ABS_RY, 0)}},
        {2200, 2180, {A(ABS_RX, 0)}},  // dead zone
        {2150, 2150, {}},
    };
    // Above centre the limit of 32760 is reached after 750 raw steps: 2400 is 250 steps off, a
    // third of the way, hence -10920. Towards 1050 the same limit is spread over 1100 steps. At
    // 1051 the value is about 30 short of the limit and at 2899 about 44, too little for an event.
    for (const auto& f : frames) EXPECT_EQ(feed(right, make_frame(0, f.x, f.y)), f.events) << f.x << "," << f.y;
}

TEST_F(PadHalfTest, LeftStickSkipsItsLimitButRemembersIt) {
    EXPECT_EQ(feed(left, make_frame(0, 2800, 2150)), Events{A(ABS_X, -28392)});
    EXPECT_EQ(feed(left, make_frame(0, 2900, 2150)), Events{});
    // 748 steps off centre give -32672. That is 4280 from the last written -28392, so silence here
    // shows the comparison is with the unwritten limit.
    EXPECT_EQ(feed(left, make_frame(0, 2898, 2150)), Events{});  // 88 away from the limit
    // 730 steps give -31886, which is 874 from the remembered limit and so is written.
    EXPECT_EQ(feed(left, make_frame(0, 2880, 2150)), Events{A(ABS_X, -31886)});
    EXPECT_EQ(feed(left, make_frame(0, 2150, 1050)), (Events{A(ABS_X, 0)}));  // Y at +32760: not written
}
}  // namespace
