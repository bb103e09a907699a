/*
 * Feeds single input events to the key rules and checks what they leave behind: slot values,
 * recorded press times, the display state and the journal of the fake device. The rules, the
 * display and the press times are real objects, so a power key test also runs through the LCD-off
 * and Wi-Fi sequences. The clock stands still unless a test or a sleep moves it, and tests that
 * compare activity times have to move it first.
 */
#include "key_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/input.h>

#include <cstdint>

#include "device_paths.h"
#include "fake_device.h"

namespace powerwatch {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The display state begins at the fake's current time, 100000 ms, which shows up in the expected
// log text.
class KeyRulesTest : public ::testing::Test {
protected:
    KeyRulesTest() : display(device.seams, state), rules(device.seams, display, presses) { state.begin(device.now); }

    void key(int code, int value) { rules.handle({EV_KEY, static_cast<uint16_t>(code), value}); }
    // No time passes between press and release, so a power tap is a short press.
    void tap(int code) {
        key(code, 1);
        key(code, 0);
    }
    void abs(int code, int value) { rules.handle({EV_ABS, static_cast<uint16_t>(code), value}); }
    void later(long ms) { device.now += ms; }
    long lastActivity() { return state.read().lastActivity; }
    void setState(DisplayPowerState to) { state.set(to); }

    FakeDevice device;
    DisplayState state;
    DisplayPower display;
    PressTimes presses;
    KeyRules rules;
};

struct StickCase {
    const char* name;
    std::vector<std::pair<int, int>> events;  // code, value; only the last one is judged
    bool activity;
};

// All cases go through the same rules object, which remembers earlier stick values. Cases that
// need a known rest position therefore send a 0 first. The Y value 19500 followed by the X value
// 20000 is a change of 500 and no activity, so the last value is shared between the axes. The
// extreme values are there because their difference, or the negation of INT32_MIN, does not fit a
// 32-bit int.
TEST_F(KeyRulesTest, OnlyLargeStickMovesAndOtherAxesCountAsActivity) {
    const StickCase cases[] = {
        {"small x", {{ABS_X, 5000}}, false},
        {"negative small ry", {{ABS_RY, -9999}}, false},
        {"one jitter threshold for all axes", {{ABS_Y, 19500}, {ABS_X, 20000}}, false},
        {"large x after rest", {{ABS_X, 0}, {ABS_X, 20000}}, true},
        {"jump across the whole range", {{ABS_X, INT32_MAX - 400}, {ABS_X, INT32_MIN + 500}}, true},
        {"most negative value", {{ABS_X, 0}, {ABS_X, INT32_MIN}}, true},
        {"most negative after the largest", {{ABS_RX, INT32_MAX}, {ABS_RX, INT32_MIN}}, true},
        {"hat", {{ABS_HAT0X, 1}}, true},
        {"trigger at rest", {{ABS_Z, 0}}, true},
    };
    for (const StickCase& c : cases) {
        // Sends all events but the last as preparation. A case needs at least one event, as back()
        // is read below.
        for (size_t i = 0; i + 1 < c.events.size(); ++i) abs(c.events[i].first, c.events[i].second);
        // Without this step an activity would be stamped with the same time and look like none.
        later(1000);
        long before = lastActivity();
        abs(c.events.back().first, c.events.back().second);
        EXPECT_EQ(lastActivity() != before, c.activity) << c.name;
    }
}

TEST_F(KeyRulesTest, SyncAndNonKeyPowerEventsAreIgnored) {
    later(1000);
    long before = lastActivity();
    rules.handle({EV_SYN, 0, 0});
    // Carries the power key's code under another event type, so the type has to be checked before
    // the code.
    rules.handle({EV_MSC, KEY_POWER, 1});
    EXPECT_EQ(lastActivity(), before);
    EXPECT_THAT(device.take(), IsEmpty());
}

TEST_F(KeyRulesTest, VolumeKeysStepSaveAndRecordThePress) {
    key(KEY_VOLUMEUP, 1);
    EXPECT_EQ(device.slots[MONITOR_VOLUME], 11);
    EXPECT_EQ(device.slots[MONITOR_VOLUME_CHANGED], 1);
    // The first line shows event type 1, code 115 and value 1. The volume line logs the value
    // before the step, 10, while the hardware and the save get 11.
    EXPECT_THAT(device.take(), ElementsAre("log key 1 115 1 , postpone dimmed state\n", "log a volume up 10\n",
                                           "volume 11", "log save volume 11 to system.json\n", "save vol=11"));
    // A recorded time other than 0 means the key is held; the repeat logic goes by it.
    EXPECT_NE(presses.read().at[PRESS_VOLUME_UP], 0);
    key(KEY_VOLUMEUP, 0);
    EXPECT_EQ(presses.read().at[PRESS_VOLUME_UP], 0);

    key(KEY_VOLUMEDOWN, 1);
    EXPECT_EQ(device.slots[MONITOR_VOLUME], 10);
    EXPECT_THAT(device.takeActions(), ElementsAre("volume 10", "save vol=10"));
}

TEST_F(KeyRulesTest, VolumeAtItsLimitsChangesNothingButStillRecordsThePress) {
    struct Case {
        int volume;
        int code;
        const char* log;
    } cases[] = {{20, KEY_VOLUMEUP, "log a volume up 20\n"}, {0, KEY_VOLUMEDOWN, "log volume down 0\n"}};
    for (const Case& c : cases) {
        device.slots[MONITOR_VOLUME] = c.volume;
        key(c.code, 1);
        EXPECT_EQ(device.slots[MONITOR_VOLUME], c.volume);
        EXPECT_EQ(device.slots[MONITOR_VOLUME_CHANGED], 0);
        EXPECT_THAT(device.take(), Contains(c.log));
        EXPECT_THAT(device.takeActions(), IsEmpty());
        // The press is recorded even though no step was made.
        EXPECT_NE(presses.read().at[c.code == KEY_VOLUMEUP ? PRESS_VOLUME_UP : PRESS_VOLUME_DOWN], 0);
        key(c.code, 0);
    }
}

TEST_F(KeyRulesTest, VolumeKeysWithTheDisplayOffOrInKeyTestOnlyCountAsActivity) {
    setState(DISPLAY_OFF);
    later(1000);
    key(KEY_VOLUMEUP, 1);
    EXPECT_EQ(lastActivity(), device.now);
    EXPECT_EQ(device.slots[MONITOR_VOLUME], 10);
    // No press time is recorded, so holding the key with the display off starts no repeat.
    EXPECT_EQ(presses.read().at[PRESS_VOLUME_UP], 0);

    setState(DISPLAY_DIMMED);
    device.addFile(kKeyTestFlag);
    device.take();
    // In the key test the press still wakes a dimmed display, but the volume stays as it is.
    key(KEY_VOLUMEDOWN, 1);
    EXPECT_EQ(device.slots[MONITOR_VOLUME], 10);
    EXPECT_EQ(state.read().state, DISPLAY_ON);
    EXPECT_THAT(device.take(), ElementsAre("log key 114 down , quit dimmed state\n", "brightness 6"));
}

TEST_F(KeyRulesTest, AReleaseAlwaysClearsItsPressTime) {
    key(KEY_VOLUMEUP, 1);
    key(KEY_POWER, 1);
    // The display goes off between press and release. If the release were dropped along with other
    // keys, the volume key would count as held and go on repeating.
    setState(DISPLAY_OFF);
    key(KEY_VOLUMEUP, 0);
    EXPECT_EQ(presses.read().at[PRESS_VOLUME_UP], 0);

    device.addFile(kKeyTestFlag);
    key(KEY_POWER, 0);
    EXPECT_EQ(presses.read().at[PRESS_POWER], 0);
    // The release clears the press time, but in the key test it does not toggle the display.
    EXPECT_EQ(state.read().state, DISPLAY_OFF);
}

TEST_F(KeyRulesTest, ShoulderButtonsChangeVolumeWithSelectAndBrightnessWithStart) {
    device.slots[MONITOR_VOLUME] = 5;
    key(BTN_SELECT, 1);
    key(BTN_TL, 1);
    EXPECT_EQ(device.slots[MONITOR_VOLUME], 4);
    EXPECT_EQ(device.slots[MONITOR_VOLUME_CHANGED], 1);
    EXPECT_THAT(device.take(), Contains("save vol=4"));

    key(BTN_START, 1);
    // Both modifiers are held here, so the volume goes from 4 back to 5 and the brightness stays
    // at 6.
    key(BTN_TR, 1);  // select wins over start
    EXPECT_EQ(device.slots[MONITOR_VOLUME], 5);
    EXPECT_EQ(device.slots[MONITOR_BRIGHTNESS], 6);
    key(BTN_SELECT, 0);
    device.take();

    // Start is still held after select was released, so the same button now raises the brightness
    // from 6 to 7.
    key(BTN_TR, 1);
    EXPECT_EQ(device.slots[MONITOR_BRIGHTNESS], 7);
    EXPECT_THAT(device.takeActions(), ElementsAre("brightness 7", "save brightness=7"));

    device.slots[MONITOR_BRIGHTNESS] = 0;
    key(BTN_TL, 1);
    EXPECT_EQ(device.slots[MONITOR_BRIGHTNESS], 0);
    EXPECT_THAT(device.takeActions(), IsEmpty());
    // Shoulder buttons leave no press time, so unlike the volume keys they do not repeat while
    // held.
    EXPECT_EQ(presses.read().at[PRESS_VOLUME_DOWN], 0);

    key(BTN_START, 0);
    // With neither modifier held, the shoulder button changes nothing.
    key(BTN_TL, 1);
    EXPECT_THAT(device.takeActions(), IsEmpty());
}

TEST_F(KeyRulesTest, AFailedOneKeySaveRewritesTheWholeFile) {
    device.saveOneResult = -1;
    key(KEY_VOLUMEDOWN, 1);
    // The save of one key is tried first, and its negative result leads to the save of all
    // settings.
    EXPECT_THAT(device.takeActions(), ElementsAre("volume 9", "save vol=9", "save all"));
}

TEST_F(KeyRulesTest, SelectReleasedWhileTheDisplayIsOffStaysHeld) {
    key(BTN_SELECT, 1);
    setState(DISPLAY_OFF);
    // With the display off this release does not reach the modifier state, so the later shoulder
    // press still changes the volume, from 10 to 11.
    key(BTN_SELECT, 0);
    setState(DISPLAY_ON);
    key(BTN_TR, 1);
    EXPECT_EQ(device.slots[MONITOR_VOLUME], 11);
}

TEST_F(KeyRulesTest, ShortPowerPressTurnsTheLcdOffAndOn) {
    device.addProcess("wpa_supplicant", 77);
    later(1000);
    tap(KEY_POWER);
    EXPECT_EQ(state.read().state, DISPLAY_OFF);
    EXPECT_THAT(device.takeActions(),
                ElementsAre("volume 0", "raw 0", "led lr 5", "sh ifconfig wlan0 down", "sh killall -15 wpa_supplicant",
                            "sh killall -15 udhcpc", "create /tmp/system_suspend"));
    // Keeps the answer of wifi_stop, on which the Wi-Fi restart at the next press depends.
    EXPECT_TRUE(display.wifiWasRunning());

    // Changed while the display is off, to show that the volume is restored from the slot and not
    // from a value remembered at LCD-off.
    device.slots[MONITOR_VOLUME] = 7;
    tap(KEY_POWER);
    EXPECT_EQ(state.read().state, DISPLAY_ON);
    std::vector<std::string> actions = device.takeActions();
    ASSERT_GE(actions.size(), 5u);
    EXPECT_THAT(
        std::vector<std::string>(actions.begin(), actions.begin() + 5),
        ElementsAre("volume 7", "brightness 6", "led lr 1", "remove /tmp/system_suspend", "sh ifconfig wlan0 down"));
    EXPECT_EQ(actions.back(), "sh udhcpc -i wlan0 &");
    EXPECT_FALSE(device.hasFile(kSuspendFlag));
}

TEST_F(KeyRulesTest, PowerPressesThatDoNotToggleTheLcd) {
    // A release right after a wake-up belongs to the key that woke the console.
    state.finishWake(state.read(), device.now);
    later(40);
    tap(KEY_POWER);
    EXPECT_EQ(state.read().state, DISPLAY_ON);
    EXPECT_THAT(device.take(), Contains("log power key up have been ignored, now(100040)-lastwake(100000)=40\n"));

    // A long press acted while held.
    later(1000);
    key(KEY_POWER, 1);
    // Longer than the 1500 ms from which a held power key acts, so the release does not count as a
    // short press.
    later(1600);
    key(KEY_POWER, 0);
    EXPECT_EQ(state.read().state, DISPLAY_ON);

    // The key test owns the power key.
    device.addFile(kKeyTestFlag);
    device.take();
    later(1000);
    tap(KEY_POWER);
    EXPECT_EQ(state.read().state, DISPLAY_ON);
    // The missing line shows that the key rules did not act on the press, beyond leaving the
    // display on.
    EXPECT_THAT(device.take(), Not(Contains("log powerwatch power value 1\n")));
}

TEST_F(KeyRulesTest, ShortPowerPressWithTheDisplayOffRightAfterAWakeTurnsItOn) {
    state.finishWake(state.read(), device.now);
    // With the LCD already off, a short press soon after a wake must turn it on and not be ignored
    // as in the test above.
    display.lcdOffByPowerKey();
    later(40);
    tap(KEY_POWER);
    EXPECT_EQ(state.read().state, DISPLAY_ON);
}

}  // namespace
}  // namespace powerwatch
