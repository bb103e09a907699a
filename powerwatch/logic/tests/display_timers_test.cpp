// The idle timers, LCD-off and suspend sequences of the sleep thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/input.h>

#include <algorithm>

#include "device_paths.h"
#include "fake_device.h"
#include "idle_timer.h"
#include "key_rules.h"

namespace powerwatch {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Not;

// Joins the idle timer and the key rules over one DisplayPower and one DisplayState, so a key
// press and a timer pass act on the same display. Nothing runs on a thread: time moves when a test
// adds to device.now or when the code under test sleeps. The members are declared in the order in
// which they refer to one another, device and state first.
class DisplayTimersTest : public ::testing::Test {
protected:
    DisplayTimersTest()
        : display(device.seams, state), timer(device.seams, display), rules(device.seams, display, presses) {
        // Reports hci0 as running on the first look, so a Bluetooth restart gets through hciUp in
        // one attempt unless a test replaces this.
        device.readOutput = [](const std::string&) {
            return std::vector<std::string>{"hci0:\tType: Primary  Bus: UART\n", "\tUP RUNNING \n"};
        };
        timer.begin();
        start = device.now;
    }

    // Passes of one second each until the state becomes `to`; the seconds
    // since the start, or -1 after `limit` passes.
    long secondsUntil(DisplayPowerState to, int limit) {
        // The state is looked at after the pass, and sleeps inside the pass count as well. Since
        // start is left alone, a second call returns the total since the fixture began, not the
        // time since the first call.
        for (int pass = 0; pass < limit; ++pass) {
            device.now += 1000;
            timer.pass();
            if (state.read().state == to) return (device.now - start) / 1000;
        }
        return -1;
    }
    // Press and release carry the same fake time, which makes this a short press.
    void tapPower() {
        rules.handle({EV_KEY, KEY_POWER, 1});
        rules.handle({EV_KEY, KEY_POWER, 0});
    }
    static bool isSuspend(const std::string& entry) { return entry == "sh echo mem > /sys/power/state"; }
    // Empties the journal while counting, so a second call sees only what happened after the
    // first.
    long suspends() {
        std::vector<std::string> entries = device.take();
        return std::count_if(entries.begin(), entries.end(), isSuspend);
    }

    FakeDevice device;
    DisplayState state;
    DisplayPower display;
    IdleTimer timer;
    PressTimes presses;
    KeyRules rules;
    long start = 0;
};

TEST_F(DisplayTimersTest, IdleConsoleDimsThenTurnsOffThenSuspends) {
    // The dim time is 300 s and the pass at exactly 300 s does not dim yet, so the expected value
    // is 301.
    EXPECT_EQ(secondsUntil(DISPLAY_DIMMED, 400), 301);
    EXPECT_THAT(device.takeActions(), ElementsAre("raw 1"));
    // wifi_stop sleeps a second of the LCD-off pass.
    EXPECT_EQ(secondsUntil(DISPLAY_OFF, 100), 301 + 61 + 1);
    // No wpa_supplicant process was added, so wifi_stop leaves out its killall but still ends
    // udhcpc. On this idle path the suspend flag comes first, whereas a power key press creates it
    // last.
    EXPECT_THAT(device.takeActions(), ElementsAre("create /tmp/system_suspend", "volume 0", "raw 0", "led lr 5",
                                                  "sh ifconfig wlan0 down", "sh killall -15 udhcpc"));
    // The state is back at on after the pass that suspends, because suspend and resume both happen
    // within that one call.
    EXPECT_EQ(secondsUntil(DISPLAY_ON, 100), 301 + 61 + 1 + 10);
    EXPECT_FALSE(device.hasFile(kSuspendFlag));
}

TEST_F(DisplayTimersTest, DimmedConsoleWakesOnAnyKey) {
    ASSERT_EQ(secondsUntil(DISPLAY_DIMMED, 400), 301);
    // Drops the entries of the dimming, so the match below sees the wake-up alone. Brightness 6 is
    // the slot value the fake starts with.
    device.take();
    rules.handle({EV_KEY, BTN_A, 1});
    EXPECT_EQ(state.read().state, DISPLAY_ON);
    EXPECT_THAT(device.take(), ElementsAre("log key 304 down , quit dimmed state\n", "brightness 6"));
}

TEST_F(DisplayTimersTest, NoDimTimeOrStayAwakeKeepTheDisplayOnButThePowerKeyStillSuspends) {
    for (int variant = 0; variant < 2; ++variant) {
        if (variant == 0)
            device.slots[MONITOR_DIM_TIME] = 0;
        else
            device.addFile(kStayAwakeFlag);
        // 500 passes go well beyond the 301 s at which the default settings would dim.
        EXPECT_EQ(secondsUntil(DISPLAY_DIMMED, 500), -1) << variant;
        device.now += 1000;
        // Restarts the measurement at the tap, since secondsUntil counts from start.
        start = device.now;
        tapPower();
        ASSERT_EQ(state.read().state, DISPLAY_OFF);
        // Stopping Wi-Fi takes one second of the tap, so the first pass comes at 2 s. The pass at
        // 10 s is still within the 10000 ms sleep time, the one at 11 s is past it.
        EXPECT_EQ(secondsUntil(DISPLAY_ON, 20), 11) << variant;
        EXPECT_EQ(suspends(), 1) << variant;
    }
}

TEST_F(DisplayTimersTest, ActivityWithTheDisplayOffPostponesTheSuspend) {
    tapPower();
    device.take();
    for (int second = 1; second <= 60; ++second) {
        device.now += 1000;
        // Sends a key event every 5 s, a release at 5, 15, 25 and a press at 10, 20, 30. The gaps
        // stay below the 10 s sleep time, and releases have to count as activity for this to hold.
        if (second % 5 == 0) rules.handle({EV_KEY, BTN_B, second % 10 == 0});
        timer.pass();
    }
    EXPECT_EQ(state.read().state, DISPLAY_OFF);
    EXPECT_EQ(suspends(), 0);
}

TEST_F(DisplayTimersTest, DimTimeChangesApplyOnTheNextPass) {
    EXPECT_EQ(secondsUntil(DISPLAY_DIMMED, 5), -1);
    device.slots[MONITOR_DIM_TIME] = 2;
    // Five passes have gone by already, so with a dim time of 2 s the very next pass, at 6 s,
    // finds the console idle for long enough.
    EXPECT_EQ(secondsUntil(DISPLAY_DIMMED, 5), 6);
    device.slots[MONITOR_DIM_TIME] = 0;
    // A dim time of 0 also stops the step from dimmed to off, and the display stays dimmed instead
    // of lighting up again.
    EXPECT_EQ(secondsUntil(DISPLAY_OFF, 100), -1);
    EXPECT_EQ(state.read().state, DISPLAY_DIMMED);
}

TEST_F(DisplayTimersTest, ActivityJustBeforeTheTransitionWins) {
    // With 1 s the display would dim within the five passes, were it not for the activity noted by
    // the hook.
    device.slots[MONITOR_DIM_TIME] = 1;
    // A key arrives while the timer is looking at the flags.
    device.onExists = [&](const std::string& path) {
        if (path == kStayAwakeFlag) state.noteActivity(device.now);
    };
    EXPECT_EQ(secondsUntil(DISPLAY_DIMMED, 5), -1);
    EXPECT_THAT(device.takeActions(), Not(Contains("raw 1")));
}

TEST_F(DisplayTimersTest, PeriodicLineEveryThirtyPasses) {
    device.slots[MONITOR_DIM_TIME] = 0;
    // Used just to drive 61 passes; with a dim time of 0 the result is -1. The lines are due on
    // passes 1, 31 and 61, which makes three.
    secondsUntil(DISPLAY_DIMMED, 61);
    std::vector<std::string> lines;
    for (const std::string& entry : device.take()) {
        // The prefix is exactly 20 characters long, the length given to compare.
        if (entry.compare(0, 20, "log powerwatch dim s") == 0) lines.push_back(entry);
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "log powerwatch dim seconds=0, lcdoff=-1 ms, sleep=10000 ms, state=0, 101000-100000=1000 ms\n");
}

// Adds a shortcut to the suspend itself. The tap switches the LCD off, the clock moves 1 ms past
// the 10000 ms sleep time, and the journal is emptied before the pass, so what a test reads
// afterwards starts with the suspend and not with the LCD-off.
class SuspendTest : public DisplayTimersTest {
protected:
    void suspendNow() {
        tapPower();
        device.now += 10001;
        device.take();
        timer.pass();
    }
};

TEST_F(SuspendTest, StopsAndRestartsTheRadiosThatRan) {
    device.addProcess("wpa_supplicant", 30);
    device.addProcess("hciattach", 31);
    device.addProcess("bluetoothd", 32);
    device.addProcess("btwarden", 33);
    device.addFile(kBluetoothReadyFlag);
    device.slots[MONITOR_VOLUME] = 9;
    device.slots[MONITOR_BRIGHTNESS] = 4;
    suspendNow();
    // Pins the whole order: Bluetooth stops before the radio switch and the suspend, and the
    // display is restored before the slow radio restarts. The fake does not end processes on
    // killall, so wpa_supplicant was still found when the tap stopped Wi-Fi. The volume and
    // brightness come back from the slots, 9 and 4.
    EXPECT_THAT(device.takeActions(),
                ElementsAreArray(std::vector<std::string>{
                    "volume 0",
                    "raw 0",
                    "sh /etc/init.d/hciattach stop",
                    "remove /tmp/bluetooth_ready",
                    "sh /etc/bluetooth/bluetoothd stop",
                    "sh killall -15 bluealsa",
                    "sh killall -9 btwarden",
                    "sh echo 0 > /sys/class/rfkill/rfkill0/state",
                    "sh echo mem > /sys/power/state",
                    "volume 9",
                    "remove /tmp/system_suspend",
                    "brightness 4",
                    "led lr 1",
                    "sh echo 1 > /sys/class/rfkill/rfkill0/state",
                    "remove /tmp/system_suspend",
                    "sh ifconfig wlan0 down",
                    "sh killall -15 wpa_supplicant",
                    "sh killall -15 udhcpc",
                    "sh ifconfig wlan0 up",
                    "sh wpa_supplicant -B -D nl80211 -iwlan0 -c /etc/wifi/wpa_supplicant.conf -O /etc/wifi/sockets",
                    "sh udhcpc -i wlan0 &",
                    "sh /etc/init.d/hciattach start",
                    "sh hciconfig hci0 up",
                    "read hciconfig",
                    "sh /etc/bluetooth/bluetoothd start",
                    "sh /usr/bin/bluetoothctl power on",
                    "sh /usr/zorvik/bin/btwarden &",
                    "remove /tmp/system_suspend"}));
    DisplaySnapshot after = state.read();
    EXPECT_EQ(after.state, DISPLAY_ON);
    // Equality with the current time shows that the wake is stamped after the last sleep of the
    // Bluetooth restart, which alone takes over 5 s. Idle time is therefore counted from the end
    // of the resume.
    EXPECT_EQ(after.lastWake, device.now);
    EXPECT_EQ(after.lastActivity, device.now);
    EXPECT_FALSE(device.hasFile(kSuspendFlag));
}

TEST_F(SuspendTest, BluetoothRestartsOnlyWhenHciattachAndBluetoothdBothRan) {
    struct Case {
        bool hciattach, bluetoothd, restarted;
    } cases[] = {{true, false, false}, {false, true, false}, {true, true, true}};
    for (const Case& c : cases) {
        // A new device for each case, as processes and journal entries of an earlier case would
        // otherwise carry over.
        FakeDevice fresh;
        DisplayState freshState;
        DisplayPower power(fresh.seams, freshState);
        if (c.hciattach) fresh.addProcess("hciattach", 5);
        if (c.bluetoothd) fresh.addProcess("bluetoothd", 6);
        // Without this function readLines returns -1, hciUp fails, and even the case with both
        // processes would not start btwarden.
        fresh.readOutput = device.readOutput;
        power.suspendAndResume(fresh.now, fresh.now - 10001);
        std::vector<std::string> actions = fresh.takeActions();
        EXPECT_EQ(std::count(actions.begin(), actions.end(), "sh /usr/zorvik/bin/btwarden &"), c.restarted ? 1 : 0);
        EXPECT_EQ(std::count(actions.begin(), actions.end(), "sh /etc/init.d/hciattach start"), c.restarted ? 1 : 0);
    }
}

TEST_F(SuspendTest, AnAdapterThatNeverComesUpIsGivenUp) {
    device.addProcess("hciattach", 31);
    device.addProcess("bluetoothd", 32);
    // Lacks the words UP RUNNING, so the loop in hciUp uses all its attempts. The wake-up must
    // still end with the display on.
    device.readOutput = [](const std::string&) { return std::vector<std::string>{"hci0:\tDOWN \n"}; };
    suspendNow();
    std::vector<std::string> entries = device.take();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "sh hciconfig hci0 up"), Radios::kHciUpAttempts);
    EXPECT_THAT(entries, Not(Contains("sh /etc/bluetooth/bluetoothd start")));
    EXPECT_THAT(entries, Not(Contains("sh /usr/zorvik/bin/btwarden &")));
    EXPECT_THAT(entries, Contains("log hci0 not up after 30 tries, bluetooth restart given up\n"));
    EXPECT_EQ(state.read().state, DISPLAY_ON);
}

TEST_F(SuspendTest, APowerPressDuringTheResumeIsNotUndone) {
    // The key that woke the console turns the LCD on, a second press turns it
    // off again, both before the resume is done.
    device.onRun = [&](const std::string& line) {
        // Picks a moment in the middle of the resume: the display has been restored, the radios
        // have not been restarted.
        if (line != "echo 1 > /sys/class/rfkill/rfkill0/state") return;
        device.onRun = nullptr;
        device.now += 100;
        tapPower();
        device.now += 1000;
        tapPower();
    };
    suspendNow();
    EXPECT_EQ(state.read().state, DISPLAY_OFF);
    EXPECT_TRUE(device.hasFile(kSuspendFlag));
    std::vector<std::string> actions = device.takeActions();
    // Searches from the end, so the smaller distance belongs to the later action. The last
    // backlight change has to be the one to 0.
    EXPECT_EQ(std::find(actions.rbegin(), actions.rend(), "raw 0") <
                  std::find(actions.rbegin(), actions.rend(), "brightness 6"),
              true)
        << "the backlight stays off";
    // And the console goes back to sleep about 10 s later.
    start = device.now;
    long seconds = secondsUntil(DISPLAY_ON, 20);
    EXPECT_GE(seconds, 10);
    EXPECT_LE(seconds, 11);
}

TEST_F(SuspendTest, WifiComesBackWithTheLcdOnlyWhenItRan) {
    for (bool running : {false, true}) {
        if (running) device.addProcess("wpa_supplicant", 30);
        tapPower();
        device.now += 1000;
        device.take();
        tapPower();
        std::vector<std::string> actions = device.takeActions();
        // Counts the line that brings wlan0 up, because wifi_stop also runs the one that takes it
        // down.
        EXPECT_EQ(std::count(actions.begin(), actions.end(), "sh ifconfig wlan0 up"), running ? 1 : 0);
        device.now += 1000;
    }
}

}  // namespace
}  // namespace powerwatch
