// The installed daemon driven through event devices of the simulated device:
// keys, power presses, suspend and resume, hot-plug.
#include <gmock/gmock.h>
#include <linux/input.h>

#include <algorithm>
#include <cstdlib>

#include "daemon_fixture.h"
#include "process_finder.h"

namespace powerwatch {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

// The number member `key` of the formatted system.json, or -1.
int savedNumber(const std::string& key) {
    std::string json = devsim::readFile("/mnt/UDISK/system.json");
    size_t at = json.find("\"" + key + "\":");
    // The offset skips the key, its two quotes and the colon: for "vol": 11 that is 3 + 3
    // characters, which lands on the space, and atoi skips white space before the digits.
    return at == std::string::npos ? -1 : atoi(json.c_str() + at + key.size() + 3);
}

// Whether `wanted` stand in `all` in this order, with other calls between.
bool inOrder(const std::vector<devsim::Call>& all, const std::vector<devsim::Call>& wanted) {
    auto at = all.begin();
    for (const devsim::Call& call : wanted) {
        at = std::find(at, all.end(), call);
        if (at == all.end()) return false;
        // Stepping past the match makes a call that is wanted twice need two records, and keeps
        // the next search behind this one.
        ++at;
    }
    return true;
}

// The raw backlight of a brightness level.
long rawOf(int level) { return level * 216 / 10 + 4; }

// Gives the tests a console with a key device and a gamepad, both created by the test itself. The
// saved settings start at volume 10 and brightness 6, and the values the tests expect count from
// there: one volume step up is 11, one brightness step up is 7.
class DaemonKeysTest : public DaemonTest {
protected:
    void SetUp() override {
        DaemonTest::SetUp();
        // A file left by the key test mode test would keep the power and volume keys from acting
        // in the tests after it.
        devsim::removePath("/tmp/keytestmode");
        // Written after the base SetUp, which removes system.json, and before a test starts the
        // daemon, which reads it.
        devsim::writeFile("/mnt/UDISK/system.json", "{\"vol\": 10, \"brightness\": 6}\n");
    }
    void TearDown() override {
        keys.remove();
        pad.remove();
        DaemonTest::TearDown();
    }
    // The console's keys and the virtual gamepad, then the daemon watching them.
    void startWithDevices(const std::vector<std::string>& args = {}) {
        devsim::EventDeviceSpec keySpec;
        keySpec.name = "gpio-keys";
        keySpec.keys = {KEY_POWER, KEY_VOLUMEDOWN, KEY_VOLUMEUP};
        ASSERT_EQ(keys.create("/dev/input/event0", keySpec), 0);
        devsim::EventDeviceSpec padSpec;
        padSpec.name = "ZORVIK Player1";
        padSpec.keys = {BTN_A, BTN_TL, BTN_TR, BTN_SELECT, BTN_START};
        ASSERT_EQ(pad.create("/dev/input/event1", padSpec), 0);
        startDaemon(args);
        // Events are sent once the daemon has the device open, so that the first key press is not
        // lost.
        ASSERT_TRUE(keys.waitForReaders());
        // With a device given as argument the daemon opens that one alone, and waiting for a
        // reader on the gamepad would fail.
        if (args.empty()) {
            ASSERT_TRUE(pad.waitForReaders());
        }
    }
    // A press is value 1 and a release value 0; both are sent at once, so this is a short press.
    void tap(devsim::EventDevice& device, uint16_t code) {
        device.sendKey(code, 1);
        device.sendKey(code, 0);
    }
    // The daemon changes the shared memory from another process at its own pace, so the slot is
    // polled rather than read once.
    bool slotIs(MonitorValue slot, int value) {
        return devsim::waitFor([&] { return GetKeyShm(&shm, slot) == value; });
    }

    // find_pid_by_cmdline needs a log to write to; this one discards the text.
    struct QuietLog : Log {
        void write(const std::string&) override {}
    } quiet;
    devsim::EventDevice keys;
    devsim::EventDevice pad;
};

// One step up and one down, 10 to 11 to 10. The file and the log record are waited for separately
// from the slot, as they may follow it with a delay.
TEST_F(DaemonKeysTest, VolumeKeysChangeTheSlotsTheMixerAndSystemJson) {
    startWithDevices();
    tap(keys, KEY_VOLUMEUP);
    ASSERT_TRUE(slotIs(MONITOR_VOLUME, 11));
    EXPECT_EQ(GetKeyShm(&shm, MONITOR_VOLUME_CHANGED), 1);
    EXPECT_TRUE(devsim::waitFor([] { return savedNumber("vol") == 11; }));
    EXPECT_TRUE(devsim::waitFor([&] { return logged("save volume 11 to system.json\n"); }));
    tap(keys, KEY_VOLUMEDOWN);
    ASSERT_TRUE(slotIs(MONITOR_VOLUME, 10));
    EXPECT_TRUE(devsim::waitFor([] { return savedNumber("vol") == 10; }));
}

// Select with a shoulder button steps the volume, here 10 to 9, and Start with one steps the
// brightness, 6 to 7.
TEST_F(DaemonKeysTest, ShoulderButtonsWithSelectOrStart) {
    startWithDevices();
    pad.sendKey(BTN_SELECT, 1);
    tap(pad, BTN_TL);
    ASSERT_TRUE(slotIs(MONITOR_VOLUME, 9));
    // Select is let go before Start goes down, so that one modifier is held at a time.
    pad.sendKey(BTN_SELECT, 0);
    pad.sendKey(BTN_START, 1);
    tap(pad, BTN_TR);
    ASSERT_TRUE(slotIs(MONITOR_BRIGHTNESS, 7));
    // rawOf(7) is 7 * 216 / 10 + 4 in integers: 1512 / 10 gives 151, and 4 more make 155.
    EXPECT_TRUE(devsim::waitFor([] { return devsim::dispBrightness() == rawOf(7); }));
    EXPECT_TRUE(devsim::waitFor([] { return savedNumber("brightness") == 7 && savedNumber("vol") == 9; }));
}

// The press takes the volume from 10 to 11 and the repeats carry it on through 12 to 13. The file
// keeps 11, the value of the press, while the slot moves on.
TEST_F(DaemonKeysTest, HeldVolumeKeyRepeatsButSavesItsFirstStep) {
    startWithDevices();
    keys.sendKey(KEY_VOLUMEUP, 1);
    ASSERT_TRUE(slotIs(MONITOR_VOLUME, 13));  // the press, then repeats from 500 ms
    keys.sendKey(KEY_VOLUMEUP, 0);
    EXPECT_TRUE(devsim::waitFor([&] { return logged("volume up 12\n"); }));
    // The first pause lets a step that was under way when the key was released finish; the second
    // is long enough for a repeat that had not stopped to show.
    usleep(300000);
    int volume = GetKeyShm(&shm, MONITOR_VOLUME);
    usleep(300000);
    EXPECT_EQ(GetKeyShm(&shm, MONITOR_VOLUME), volume) << "the release stops the repeat";
    EXPECT_EQ(savedNumber("vol"), 11);
}

TEST_F(DaemonKeysTest, KeyTestModeLeavesThePowerAndVolumeKeysAlone) {
    // In place before the daemon starts, so the mode holds from the first key.
    devsim::writeFile("/tmp/keytestmode", "");
    startWithDevices();
    tap(keys, KEY_VOLUMEUP);
    tap(keys, KEY_POWER);
    tap(pad, BTN_A);
    // Type 1, code 304 and value 0 are the release of button A, the last event sent. Its record
    // shows that the daemon is handling input, which gives the checks below, that nothing
    // happened, their meaning.
    ASSERT_TRUE(devsim::waitFor([&] { return logged("key 1 304 0 , postpone dimmed state\n"); }));
    EXPECT_EQ(GetKeyShm(&shm, MONITOR_VOLUME), 10);
    EXPECT_FALSE(logged("powerwatch power value 1\n"));
    EXPECT_FALSE(devsim::fileExists("/tmp/system_suspend"));
}

// Follows one press through the whole cycle: the flag file appears, the backlight goes to 0 and
// the network is taken down; later the console suspends, and the resume removes the flag and
// restores light and radio. The waits stand on the records that mark each stage, and the plain
// checks after them rely on that order.
TEST_F(DaemonKeysTest, ShortPowerPressTurnsTheLcdOffThenTheConsoleSuspendsAndWakes) {
    startWithDevices();
    tap(keys, KEY_POWER);
    ASSERT_TRUE(devsim::waitFor([] { return devsim::fileExists("/tmp/system_suspend"); }));
    EXPECT_TRUE(devsim::waitFor([] { return devsim::dispBrightness() == 0; }));
    EXPECT_EQ(sys("class/led_anim/effect_lr"), "5");
    EXPECT_TRUE(called({"ifconfig", "wlan0", "down"}));
    EXPECT_TRUE(called({"killall", "-15", "udhcpc"}));

    // Ten seconds later: suspend, then the resume (the radios' pauses add up on a loaded machine).
    ASSERT_TRUE(devsim::waitFor([&] { return logged("system wakeup startbt 0 , startwifi 0\n"); }, 60000));
    EXPECT_TRUE(devsim::waitFor([] { return !devsim::fileExists("/tmp/system_suspend"); }));
    EXPECT_EQ(sys("power/state").substr(0, 3), "mem");
    EXPECT_TRUE(devsim::waitFor([] { return sys("class/rfkill/rfkill0/state").substr(0, 1) == "1"; }));
    // Back to the saved level 6: 1296 / 10 gives 129, and 4 more make 133.
    EXPECT_EQ(devsim::dispBrightness(), rawOf(6));
    EXPECT_EQ(sys("class/led_anim/effect_lr"), "1");

    // A release right after the wake-up is ignored; a later one turns the LCD off.
    tap(keys, KEY_POWER);
    ASSERT_TRUE(devsim::waitFor([&] { return logged("power key up, turn off lcd\n"); }));
}

TEST_F(DaemonKeysTest, ResumeRestartsBluetoothWhenItRan) {
    // The finder sees the program path of a process, so a sleep started under this name passes for
    // the Bluetooth program. Both fakes must run before the daemon looks for them.
    runFake("/usr/bin/hciattach");
    runFake("/usr/sbin/bluetoothd");
    devsim::setCannedOutput("hciconfig", "hci0:\tType: Primary  Bus: UART\n\tUP RUNNING \n");
    startWithDevices();
    tap(keys, KEY_POWER);
    // Bluetooth is reported as 1 because of the fakes, and Wi-Fi as 0 because no wpa_supplicant
    // was started.
    ASSERT_TRUE(devsim::waitFor([&] { return logged("system wakeup startbt 1 , startwifi 0\n"); }, 60000));
    ASSERT_TRUE(devsim::waitFor([] { return called({"bluetoothctl", "power", "on"}); }, 60000));
    // The programs are stopped before the suspend and started again after it, the adapter being
    // brought up before bluetoothd. The bare hciconfig is a call of its own, answered with the
    // canned text above.
    EXPECT_TRUE(inOrder(devsim::calls(), {{"killall", "-15", "udhcpc"},
                                          {"init.d/hciattach", "stop"},
                                          {"bluetooth/bluetoothd", "stop"},
                                          {"killall", "-15", "bluealsa"},
                                          {"init.d/hciattach", "start"},
                                          {"hciconfig", "hci0", "up"},
                                          {"hciconfig"},
                                          {"bluetooth/bluetoothd", "start"},
                                          {"bluetoothctl", "power", "on"}}));
    // Canned output outlives the test unless it is cleared, and would answer the hciconfig calls
    // of later ones.
    devsim::clearCanned("hciconfig");
    // The Bluetooth manager runs again.
    EXPECT_TRUE(devsim::waitFor([&] { return find_pid_by_cmdline(quiet, "btwarden", 0, 0) > 0; }));
}

TEST_F(DaemonKeysTest, LcdOnRestartsWifiOnlyWhenItRan) {
    // Stands for a running Wi-Fi client; the restart after the second press depends on it.
    runFake("/usr/sbin/wpa_supplicant");
    startWithDevices();
    tap(keys, KEY_POWER);
    // The second press waits until Wi-Fi has been ended, so that it finds the LCD off and turns it
    // on.
    ASSERT_TRUE(devsim::waitFor([] { return called({"killall", "-15", "wpa_supplicant"}); }));
    tap(keys, KEY_POWER);
    EXPECT_TRUE(devsim::waitFor([] { return called({"udhcpc", "-i", "wlan0"}); }));
    // udhcpc is the last of the three, so once it has been recorded the earlier ones are there as
    // well.
    EXPECT_TRUE(inOrder(devsim::calls(), {{"ifconfig", "wlan0", "up"},
                                          {"wpa_supplicant", "-B", "-D", "nl80211", "-iwlan0", "-c",
                                           "/etc/wifi/wpa_supplicant.conf", "-O", "/etc/wifi/sockets"},
                                          {"udhcpc", "-i", "wlan0"}}));
}

TEST_F(DaemonKeysTest, LongPowerPressEndsTheRunningGameAndItsReleaseKeepsTheLcdOn) {
    devsim::writeFile("/tmp/cmd_to_run.sh", "sleep 600\n", 0755);
    pid_t game = fork();
    if (game == 0) {
        execl("/bin/sh", "sh", "/tmp/cmd_to_run.sh", static_cast<char*>(nullptr));
        _exit(127);
    }
    startWithDevices();
    keys.sendKey(KEY_POWER, 1);
    int status = 0;
    // The game is a child of this test and is not among the helpers that TearDown ends, so it is
    // reaped here. The key stays down until the game has gone, which makes the press a long one.
    EXPECT_TRUE(devsim::waitFor([&] { return waitpid(game, &status, WNOHANG) == game; }));
    keys.sendKey(KEY_POWER, 0);
    EXPECT_TRUE(devsim::waitFor([&] { return logged("killapp " + std::to_string(game) + "\n"); }));
    ASSERT_TRUE(devsim::waitFor([&] { return logged("powerwatch power value 0\n"); }));
    // Leaves time for an unwanted LCD-off to show up before its absence is checked.
    usleep(200000);
    EXPECT_FALSE(logged("power key up, turn off lcd\n"));
    EXPECT_FALSE(devsim::fileExists("/tmp/system_suspend"));
}

TEST_F(DaemonKeysTest, PowerHeldSixSecondsPowersOffWithTheFlagFirst) {
    devsim::setCanned("poweroff", "test -e /tmp/poweroff_flag && echo flagged >> $DEVSIM_LOG/poweroff.seen\n");
    startWithDevices();
    // No release is sent until the mark has appeared; the hold itself has to trigger the
    // power-off.
    keys.sendKey(KEY_POWER, 1);
    ASSERT_TRUE(devsim::waitFor([] { return devsim::fileExists(devsim::logDir() + "/poweroff.seen"); }));
    EXPECT_TRUE(devsim::waitFor([&] { return logged("6seconds poweroff\n"); }));
    keys.sendKey(KEY_POWER, 0);
    devsim::clearCanned("poweroff");
}

TEST_F(DaemonKeysTest, DevicesComeAndGo) {
    startDaemon();
    // This record comes at the end of the start-up, so the device created next is found by
    // hot-plug and not by the first scan.
    ASSERT_TRUE(devsim::waitFor([&] { return logged("powerwatch dim seconds=", true); }));
    devsim::EventDeviceSpec spec;
    spec.keys = {KEY_VOLUMEUP};
    ASSERT_EQ(keys.create("/dev/input/event3", spec), 0);
    ASSERT_TRUE(keys.waitForReaders());
    tap(keys, KEY_VOLUMEUP);
    ASSERT_TRUE(slotIs(MONITOR_VOLUME, 11));

    // Unplugged: the daemon drops it and goes on with the next one.
    keys.remove();
    ASSERT_EQ(pad.create("/dev/input/event4", spec), 0);
    ASSERT_TRUE(pad.waitForReaders());
    tap(pad, KEY_VOLUMEUP);
    // The count goes on from 11, which shows that the same daemon serves the new device.
    ASSERT_TRUE(slotIs(MONITOR_VOLUME, 12));
    EXPECT_TRUE(daemon.running());
    EXPECT_TRUE(devsim::waitFor([&] { return logged("remove device 1: /dev/input/event3\n"); }));
}

TEST_F(DaemonKeysTest, OneDeviceGivenMeansNoHotPlug) {
    startWithDevices({"/dev/input/event0"});
    devsim::EventDevice later;
    devsim::EventDeviceSpec spec;
    ASSERT_EQ(later.create("/dev/input/event5", spec), 0);
    // A volume step that works shows the daemon is busy with its own device; the other two must
    // still have no reader after it.
    tap(keys, KEY_VOLUMEUP);
    ASSERT_TRUE(slotIs(MONITOR_VOLUME, 11));
    EXPECT_EQ(later.readers(), 0);
    EXPECT_EQ(pad.readers(), 0);
}

TEST_F(DaemonKeysTest, AnUnpluggedSingleDeviceEndsTheDaemon) {
    startWithDevices({"/dev/input/event0"});
    // Unplugged once the daemon is past its start-up.
    ASSERT_TRUE(devsim::waitFor([&] { return logged("powerwatch dim seconds=", true); }));
    keys.remove();
    // Losing the single device is an error for the daemon, which exits with status 1 by itself,
    // without being stopped by the test.
    EXPECT_EQ(daemon.wait(), 1);
    EXPECT_EQ(daemon.err(), "could not get event\n");
}

TEST_F(DaemonKeysTest, DeviceDescriptorsAreCloseOnExec) {
    startWithDevices();
    // startWithDevices has waited for readers on both devices, so their descriptors are open when
    // they are listed.
    EXPECT_THAT(ownDescriptorsWithoutCloseOnExec(), IsEmpty());
}

}  // namespace
}  // namespace powerwatch
