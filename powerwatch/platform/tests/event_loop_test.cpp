// The event loop reading an event device of the simulated device, with the
// key rules on the recording fake: what one pass takes from a busy device,
// and what a SYN_DROPPED leaves behind.
#include "event_loop.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <functional>

#include "devsim.h"
#include "fake_device.h"

namespace powerwatch {
namespace {

using ::testing::Contains;

const char kPadNode[] = "/dev/input/event7";

// The loop's pause: counts the passes and lets the test act after each.
struct PassClock : Clock {
    long nowMs() override { return 0; }
    void sleepMs(long) override {
        ++passes;
        if (afterPass) afterPass();
    }
    int passes = 0;
    std::function<void()> afterPass;
};

class EventLoopTest : public ::testing::Test {
protected:
    EventLoopTest() : display(device.seams, state), rules(device.seams, display, presses), watch(device) {
        state.begin(device.now);
    }
    void SetUp() override {
        devsim::EventDeviceSpec spec;
        spec.name = "ZORVIK Player1";
        spec.keys = {KEY_VOLUMEUP, BTN_TL, BTN_TR, BTN_SELECT, BTN_START};
        spec.axes = {{ABS_X, -32767, 32767}};
        ASSERT_EQ(pad.create(kPadNode, spec), 0);
        watch.setNotifyFd(-1);  // no hot-plug
        ASSERT_EQ(watch.open_device(kPadNode, PRINT_ERRORS), 0);
    }

    // Runs the loop until `done` holds after a pass, or `maxPasses` passed;
    // then the device fails, which ends the loop. The passes it took.
    int runUntil(const std::function<bool()>& done, int maxPasses) {
        clock.afterPass = [&] {
            if (done() || clock.passes >= maxPasses) pad.failReads();
        };
        EventLoop loop(watch, rules, clock, false, PRINT_ERRORS);
        testing::internal::CaptureStderr();
        EXPECT_EQ(loop.run(), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "could not get event\n");
        return clock.passes;
    }

    // Sends a key change to every reader but the loop: as if the driver's
    // queue for the loop had overflowed there.
    void loseKey(uint16_t code, int value) {
        int own = open(kPadNode, O_RDONLY | O_CLOEXEC);
        ASSERT_GE(own, 0);
        ASSERT_EQ(ioctl(own, EVIOCGRAB, 1), 0);
        pad.sendKey(code, value);
        close(own);
    }

    FakeDevice device;
    DisplayState state;
    DisplayPower display;
    PressTimes presses;
    KeyRules rules;
    InputWatch watch;
    PassClock clock;
    devsim::EventDevice pad;
};

TEST_F(EventLoopTest, AMovingStickNeverDelaysTheNextKey) {
    // A few hundred stick moves queued while the loop paused.
    std::vector<devsim::InputEvent> moves;
    for (int i = 0; i < 150; ++i) {
        moves.push_back({EV_ABS, ABS_X, i % 2 ? 20000 : -20000});
        moves.push_back({EV_SYN, SYN_REPORT, 0});
    }
    ASSERT_EQ(pad.send(moves), 0);
    pad.sendKey(BTN_SELECT, 1);
    pad.sendKey(BTN_TL, 1);
    int passes = runUntil([&] { return device.slots[MONITOR_VOLUME] == 9; }, 50);
    EXPECT_EQ(device.slots[MONITOR_VOLUME], 9);
    EXPECT_LE(passes, 2);
}

TEST_F(EventLoopTest, DroppedEventsNeverLeaveAKeyHeld) {
    pad.sendKey(BTN_SELECT, 1);
    pad.sendKey(KEY_VOLUMEUP, 1);  // volume 11, its press time set
    loseKey(BTN_SELECT, 0);
    loseKey(KEY_VOLUMEUP, 0);
    // The torn packet after SYN_DROPPED counts for nothing.
    ASSERT_EQ(pad.send({{EV_SYN, SYN_DROPPED, 0}, {EV_KEY, BTN_TL, 1}, {EV_SYN, SYN_REPORT, 0}}), 0);
    pad.sendKey(BTN_TL, 0);
    pad.sendKey(BTN_TL, 1);  // SELECT is up: no volume step
    runUntil([] { return true; }, 1);
    EXPECT_EQ(device.slots[MONITOR_VOLUME], 11);
    EXPECT_EQ(presses.read().at[PRESS_VOLUME_UP], 0);
    EXPECT_THAT(device.take(), Contains("log select_pressed 0\n"));
}

}  // namespace
}  // namespace powerwatch
