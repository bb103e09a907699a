// The installed daemon in the simulated device: start-up, routine checks.
#include <gmock/gmock.h>

#include "daemon_fixture.h"

namespace powerwatch {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Runs the daemon to its end twice: once with a device that does not exist, once with the whole
// input folder gone. Both must report the reason on standard error and exit with 1.
TEST_F(DaemonTest, StartUpFailuresEndWithStatusOne) {
    devsim::RunResult missing = devsim::runProgram({kDaemon, "/dev/input/event9"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "could not open /dev/input/event9, No such file or directory\nopendevice /dev/input/event9 fail\n");

    ASSERT_EQ(devsim::removePath("/dev/input"), 0);
    devsim::RunResult noFolder = devsim::runProgram({kDaemon});
    // Put back before the checks, so that later tests have the folder even when one of these
    // fails.
    devsim::makeFolders("/dev/input");
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_THAT(noFolder.err, HasSubstr("could not add watch for /dev/input, No such file or directory\n"));
}

TEST_F(DaemonTest, StartsTheAudioBridgeWhenBluetoothRuns) {
    // Started before the daemon, whose search for a running bluetoothd is then successful.
    runFake("/usr/sbin/bluetoothd");
    startDaemon();
    // The ready file is awaited first, and the calls are then expected to be on record already.
    EXPECT_TRUE(devsim::waitFor([] { return devsim::fileExists("/tmp/bluetooth_ready"); }));
    EXPECT_TRUE(called({"hciconfig", "hci0", "up"}));
    EXPECT_TRUE(called({"bluealsa", "-p", "a2dp-source"}));
}

// The tools it runs must not inherit its devices, inotify or syslog.
TEST_F(DaemonTest, OwnDescriptorsAreCloseOnExec) {
    // Without arguments and without test devices this covers the descriptors the daemon opens by
    // itself at start-up.
    startDaemon();
    ASSERT_TRUE(devsim::waitFor([&] { return logged("powerwatch dim seconds=", true); }));
    EXPECT_THAT(ownDescriptorsWithoutCloseOnExec(), IsEmpty());
}

TEST_F(DaemonTest, EmptyBatteryPowersOffWithTheFlagFirst) {
    // The flag must be there when poweroff runs.
    devsim::setCanned("poweroff", "test -e /tmp/poweroff_flag && echo flagged >> $DEVSIM_LOG/poweroff.seen\n");
    // One percent counts as empty here, while the 9 of the next battery test is merely low.
    devsim::writeFile("/sys/class/power_supply/axp2202-battery/capacity", "1\n");
    startDaemon();
    EXPECT_TRUE(devsim::waitFor([] { return devsim::fileExists(devsim::logDir() + "/poweroff.seen"); }));
}

// At 9 percent without USB power the LEDs turn red, with effect 1 and colour FF0000. Once USB
// reports online, the effects go back to 0 although the capacity is still 9.
TEST_F(DaemonTest, LowBatteryGlowsUntilUsbPowerComes) {
    devsim::writeFile("/sys/class/power_supply/axp2202-battery/capacity", "9\n");
    startDaemon();
    EXPECT_TRUE(devsim::waitFor(
        [] { return sys("class/led_anim/effect_lr") == "1" && sys("class/led_anim/effect_rgb_hex_lr") == "FF0000"; }));
    devsim::writeFile("/sys/class/power_supply/axp2202-usb/online", "1\n");
    // Each attribute is truncated and then written, so wait for both values
    // rather than reading one between those two steps.
    EXPECT_TRUE(devsim::waitFor(
        [] { return sys("class/led_anim/effect_lr") == "0" && sys("class/led_anim/effect_m") == "0"; }));
    // Unplugged again, so that later tests start on battery power.
    devsim::writeFile("/sys/class/power_supply/axp2202-usb/online", "0\n");
}

// A missing capacity file must not be taken for an empty battery. The record of the skipped check
// is awaited first, because the absence of a power-off means something only after the daemon has
// looked at the battery.
TEST_F(DaemonTest, UnreadableBatteryNeverPowersOff) {
    devsim::removePath("/sys/class/power_supply/axp2202-battery/capacity");
    startDaemon();
    EXPECT_TRUE(devsim::waitFor([&] { return logged("battery capacity unreadable, skipped\n"); }));
    EXPECT_FALSE(called({"poweroff"}));
    EXPECT_FALSE(devsim::fileExists("/tmp/poweroff_flag"));
    // Restores a readable, well-filled battery for the tests that follow.
    devsim::writeFile("/sys/class/power_supply/axp2202-battery/capacity", "80\n");
}

TEST_F(DaemonTest, IdleConsoleDimsAfterTheDimTime) {
    devsim::writeFile("/mnt/UDISK/system.json", "{\"dimtime\": 1}\n");
    startDaemon();
    EXPECT_TRUE(devsim::waitFor([&] { return logged("dim lcd now(", true); }));
    // Dimming leaves a raw backlight of 1, which tells it apart from an LCD that is off at 0.
    EXPECT_TRUE(devsim::waitFor([] { return devsim::dispBrightness() == 1; }));
}

}  // namespace
}  // namespace powerwatch
