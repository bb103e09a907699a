// The repeat thread's long presses and volume repeat, and the routine
// thread's audio bridge and battery checks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/input.h>

#include <algorithm>

#include "device_paths.h"
#include "fake_device.h"
#include "key_rules.h"
#include "long_press.h"
#include "routine_check.h"

namespace powerwatch {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts whole entries that are equal, not ones that merely contain the text.
long count(const std::vector<std::string>& entries, const std::string& entry) {
    return std::count(entries.begin(), entries.end(), entry);
}

// Lets the key rules and the repeat logic share one PressTimes: key() has the rules record or
// clear a press, and hold() has the repeat logic act on what is recorded. Passes are called
// directly, without a thread, so the number of repeats is exact.
class LongPressTest : public ::testing::Test {
protected:
    LongPressTest()
        : display(device.seams, state), rules(device.seams, display, presses), repeat(device.seams, presses) {
        state.begin(device.now);
    }
    // The cast is needed because brace initialisation does not accept a narrowing int.
    void key(int code, int value) { rules.handle({EV_KEY, static_cast<uint16_t>(code), value}); }
    // The repeat thread's passes over `ms`, every 100 ms.
    void hold(long ms) {
        // The pass comes before the clock moves, so hold(2000) makes 20 passes, at 0 to 1900 ms
        // after the press, and none at 2000.
        for (long t = 0; t < ms; t += LongPress::kPassMs) {
            repeat.pass();
            device.now += LongPress::kPassMs;
        }
    }

    FakeDevice device;
    DisplayState state;
    DisplayPower display;
    PressTimes presses;
    KeyRules rules;
    LongPress repeat;
};

TEST_F(LongPressTest, PowerHeldEndsTheRunningAppAndItsReleaseLeavesTheLcdOn) {
    // Added by its command line, so it is found only by a search with arguments.
    device.addProcess("cmd_to_run.sh", 321, true);
    key(KEY_POWER, 1);
    hold(2000);
    std::vector<std::string> entries = device.take();
    EXPECT_EQ(count(entries, "sh /usr/zorvik/bin/quitall.sh 321"), 5);  // 1.5 s to 1.9 s
    EXPECT_THAT(entries, Contains("log killapp 321\n"));
    key(KEY_POWER, 0);
    // The key acted as a long press while held, so its release must not switch the LCD off as a
    // short press would.
    EXPECT_EQ(state.read().state, DISPLAY_ON);
}

TEST_F(LongPressTest, PowerHeldWithoutAnAppOnlyLogs) {
    key(KEY_POWER, 1);
    hold(2000);
    std::vector<std::string> entries = device.take();
    // The -1 is what findPid returns when no process matches.
    EXPECT_EQ(count(entries, "log killapp -1\n"), 5);
    EXPECT_THAT(device.takeActions(), IsEmpty());
}

TEST_F(LongPressTest, PowerHeldSixSecondsFlagsThenPowersOff) {
    key(KEY_POWER, 1);
    // Jumps close to the limit, so the two passes of hold(200) fall at 5900 and 6000 ms. The first
    // still logs killapp, the second powers off and logs no killapp. The flag file has to exist
    // before the poweroff command runs.
    device.now += 5900;
    device.take();
    hold(200);
    EXPECT_THAT(device.take(),
                ElementsAre("log killapp -1\n", "log 6seconds poweroff\n", "create /tmp/poweroff_flag", "sh poweroff"));
}

TEST_F(LongPressTest, HeldVolumeRepeatsWithoutSaving) {
    key(KEY_VOLUMEUP, 1);
    hold(1000);
    key(KEY_VOLUMEUP, 0);
    // The release cleared the press time, so these five passes must not add any step.
    hold(500);
    std::vector<std::string> actions = device.takeActions();
    EXPECT_EQ(count(actions, "save vol=11"), 1);
    // Counts saves of any key or value, so a save made by a repeat would be noticed too.
    EXPECT_EQ(std::count_if(actions.begin(), actions.end(),
                            [](const std::string& a) { return a.compare(0, 5, "save ") == 0; }),
              1);
    // The press, then one step a pass from 600 ms to 900 ms.
    EXPECT_EQ(device.slots[MONITOR_VOLUME], 15);
}

TEST_F(LongPressTest, HeldPowerKeyStopsTheVolumeRepeat) {
    key(KEY_VOLUMEDOWN, 1);
    key(KEY_POWER, 1);
    hold(1000);
    // The press itself takes 10 down to 9. Without the power key, the passes from 600 to 900 ms
    // would have gone on to 5.
    EXPECT_EQ(device.slots[MONITOR_VOLUME], 9);
}

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() : routine(device.seams) {}
    std::vector<std::string> passes(int n) {
        for (int i = 0; i < n; ++i) {
            routine.pass();
            // Written after each pass as a separator, so the entries in front of the first marker
            // belong to pass 0.
            device.note("pass");
        }
        return device.takeActions();
    }
    // The passes on which `entry` appeared, counted from 0.
    std::vector<int> passesWith(const std::vector<std::string>& actions, const std::string& entry) {
        std::vector<int> found;
        int pass = 0;
        for (const std::string& action : actions) {
            if (action == "pass")
                ++pass;
            else if (action == entry)
                found.push_back(pass);
        }
        return found;
    }

    FakeDevice device;
    RoutineCheck routine;
};

TEST_F(RoutineTest, StartsTheAudioBridgeWhenBluetoothRunsWithoutIt) {
    EXPECT_THAT(passes(1), ElementsAre("pass"));
    device.addProcess("bluetoothd", 40);
    EXPECT_THAT(passes(1), ElementsAre("sh /usr/bin/hciconfig hci0 up", "sh /usr/bin/bluealsa -p a2dp-source&",
                                       "create /tmp/bluetooth_ready", "pass"));
    // The recorded command starts nothing in the fake, so the bridge process has to be added by
    // hand.
    device.addProcess("bluealsa", 41);
    device.remove(kBluetoothReadyFlag);
    // Drops the entry that the removal above left in the journal. Of the two passes that follow,
    // the first restores the flag and the second finds it.
    device.take();
    EXPECT_THAT(passes(2), ElementsAre("create /tmp/bluetooth_ready", "pass", "pass"));
}

TEST_F(RoutineTest, LowBatteryGlowsEveryTenthPassUntilPowerComes) {
    // Exactly the low-battery limit, which still counts as low.
    device.capacity = 10;
    std::vector<std::string> actions = passes(25);
    EXPECT_EQ(passesWith(actions, "sh /usr/zorvik/bin/chargeglow.sh 1"), (std::vector<int>{1, 11, 21}));
    device.isUsbOnline = true;
    // The first pass with power switches the pattern off and clears the mark, so the next two do
    // nothing.
    EXPECT_THAT(passes(3),
                ElementsAre("led m 0", "led lr 0", "sh /usr/zorvik/bin/chargeglow.sh 0", "pass", "pass", "pass"));
}

TEST_F(RoutineTest, BatteryDecisionsOnTheSecondPass) {
    // The values lie next to the limits: 1 is below the power-off limit of 2, and 11 is just above
    // the low limit of 10. Charging returns before the capacity is read, and the blink flag brings
    // the glow at 50 percent.
    struct Case {
        int capacity;
        bool charging;
        bool blinkTest;
        std::vector<std::string> actions;
    } cases[] = {
        {1, false, false, {"pass", "create /tmp/poweroff_flag", "sh poweroff", "pass"}},
        {1, true, false, {"pass", "pass"}},
        {11, false, false, {"pass", "pass"}},
        {50, false, true, {"pass", "sh /usr/zorvik/bin/chargeglow.sh 1", "pass"}},
        // An unreadable capacity is no empty battery.
        {-1, false, false, {"pass", "pass"}},
    };
    for (const Case& c : cases) {
        FakeDevice fresh;
        // A new object starts its pass counter at 0, so the battery is read on the second of the
        // two passes.
        RoutineCheck check(fresh.seams);
        fresh.capacity = c.capacity;
        fresh.isCharging = c.charging;
        if (c.blinkTest) fresh.addFile(kBlinkTestFlag);
        for (int i = 0; i < 2; ++i) {
            check.pass();
            fresh.note("pass");
        }
        EXPECT_EQ(fresh.takeActions(), c.actions) << c.capacity;
    }
}

TEST_F(RoutineTest, UnreadableCapacityIsLogged) {
    device.capacity = -1;
    // The first pass reads no battery; it only moves the counter to 1.
    routine.pass();
    routine.pass();
    EXPECT_THAT(device.take(), Contains("log battery capacity unreadable, skipped\n"));
}

}  // namespace
}  // namespace powerwatch
