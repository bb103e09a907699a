// The installed daemon in the simulated device: frames written into the
// two serial ports come out of the virtual gamepad as input events.
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "devsim.h"

namespace {
using devsim::InputEvent;
using Events = std::vector<InputEvent>;

const char kDaemon[] = "/usr/zorvik/bin/padbridged";

std::string frame(uint8_t buttons, int x = 2150, int y = 2150) {
    const char bytes[] = {char(0xFF), 0, char(buttons), char(x >> 8), char(x), char(y >> 8), char(y), char(0xFE)};
    return std::string(bytes, sizeof bytes);
}

// Each event as the daemon writes it: followed by its own SYN_REPORT.
Events reports(const Events& events) {
    Events out;
    for (const InputEvent& e : events) {
        out.push_back(e);
        out.push_back({EV_SYN, SYN_REPORT, 0});
    }
    return out;
}
InputEvent key(int code, int value) { return {EV_KEY, uint16_t(code), value}; }
InputEvent abs(int code, int value) { return {EV_ABS, uint16_t(code), value}; }
InputEvent sw(int value) { return {EV_SW, SW_TABLET_MODE, value}; }

const std::string kSwitchValue = "/sys/class/gpio/gpio243/value";

// A real attribute is never seen half written; a plain rewrite of the fake
// one could be read empty (as 0) in between.
void setSwitch(const std::string& text) {
    ASSERT_EQ(devsim::writeFile(kSwitchValue + ".new", text), 0);
    ASSERT_EQ(rename((kSwitchValue + ".new").c_str(), kSwitchValue.c_str()), 0);
}

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

size_t count_of(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class PadDaemonTest : public ::testing::Test {
protected:
    void SetUp() override {
        devsim::resetDisp();
        devsim::setDispBrightness(50);
        devsim::removePath("/tmp/padbridged");
        devsim::removePath("/var/padbridged");
        devsim::removePath("/tmp/system_suspend");
        devsim::removePath("/mnt/UDISK/joypad.config");
        devsim::removePath("/mnt/UDISK/joypad_right.config");
        devsim::writeFile("/sys/class/gpio/gpio243/value", "0\n");
        devsim::makeFolders("/tmp/padbridged");
        devsim::makeFolders("/var/padbridged");
    }
    void TearDown() override { daemon.stop(); }

    void start(bool withPorts = true) {
        if (withPorts) {
            ASSERT_EQ(left.create("/dev/ttyS4"), 0);
            ASSERT_EQ(right.create("/dev/ttyS3"), 0);
        }
        ASSERT_EQ(daemon.start({kDaemon}), 0);
        ASSERT_TRUE(devsim::waitFor([&] { return pad().created; })) << daemon.out() << daemon.err();
        if (withPorts) {
            ASSERT_TRUE(devsim::waitFor([&] { return left.inputSpeed() == 19200 && right.inputSpeed() == 19200; }));
        }
        // The first pass reports the switch; from then on every event is the test's.
        // The switch event and its report are two writes: wait for both.
        ASSERT_TRUE(devsim::waitFor([&] { return pad().events.size() >= 2; }));
        EXPECT_EQ(pad().events, reports({sw(0)}));
        seen = pad().events.size();
    }

    devsim::UinputDevice pad() {
        for (const devsim::UinputDevice& d : devsim::uinputDevices())
            if (d.pid == daemon.pid()) return d;
        return {};
    }

    // Events written since the last call.
    Events fresh() {
        Events all = pad().events;
        Events out(all.begin() + long(seen), all.end());
        seen = all.size();
        return out;
    }

    // Bytes the port threads have read so far: the daemon's threads other
    // than its first, which only reads the switch.
    long portBytesRead() {
        const std::string tasks = "/proc/" + std::to_string(daemon.pid()) + "/task/";
        long total = 0;
        DIR* dir = opendir(tasks.c_str());
        if (!dir) return -1;
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.' || std::to_string(daemon.pid()) == entry->d_name) continue;
            std::ifstream io(tasks + entry->d_name + "/io");
            std::string key;
            long value = 0;
            while (io >> key >> value)
                if (key == "rchar:") total += value;
        }
        closedir(dir);
        return total;
    }

    // Sends one frame and returns the events it gave. Waits until the daemon
    // has read the bytes, so the next frame is a read of its own, and for
    // `expected` events with their reports; events a frame gives beyond
    // those show up in the next call's result.
    Events send(devsim::SerialPort& port, const std::string& bytes, size_t expected) {
        size_t before = seen;
        long readBefore = portBytesRead();
        EXPECT_EQ(port.send(bytes), 0);
        EXPECT_TRUE(devsim::waitFor([&] { return portBytesRead() >= readBefore + long(bytes.size()); }, 20000));
        devsim::waitFor([&] { return pad().events.size() >= before + 2 * expected; }, 20000);
        if (!expected) pause_ms(50);
        return fresh();
    }

    devsim::SerialPort left, right;
    devsim::Process daemon;
    size_t seen = 0;
};

TEST_F(PadDaemonTest, StartUpSetsUpTheGpiosCalibrationsPortsAndPad) {
    devsim::writeFile("/mnt/UDISK/joypad_right.config", "x_min=1000\nx_max=3000\nx_zero=3000\n");
    devsim::writeFile("/mnt/UDISK/joypad.config",
                      "x_min=900\nx_max=3100\ny_min=950\ny_max=3050\nx_zero=2000\ny_zero=2010\n");
    start();
    EXPECT_EQ(devsim::readFile("/sys/class/gpio/gpio243/direction"), "in");
    EXPECT_EQ(devsim::readFile("/sys/class/gpio/gpio110/value"), "1");
    EXPECT_EQ(devsim::readFile("/sys/class/gpio/gpio114/direction"), "out");

    std::string out = daemon.out();
    EXPECT_EQ(out.rfind("ZORVIK Input Daemon ", 0), 0u) << out;
    EXPECT_NE(out.find("pk_read_cal_config: [900 2000 3100] [950 2010 3050]\n"
                       "defaule_cal_config\n"
                       "pk_read_cal_config: [1050 2150 2900] [1050 2150 2900]\n"),
              std::string::npos)
        << out;

    devsim::UinputDevice d = pad();
    EXPECT_EQ(d.name, "ZORVIK Player1");
    EXPECT_EQ(d.bustype, 3);
    EXPECT_EQ(d.vendor, 0x045E);
    EXPECT_EQ(d.product, 0x028E);
    EXPECT_EQ(d.version, 0x0114);
    EXPECT_EQ(d.bits["UI_SET_EVBIT"], (std::vector<int>{EV_KEY, EV_ABS, EV_SW}));
    EXPECT_EQ(d.bits["UI_SET_KEYBIT"], (std::vector<int>{BTN_SOUTH, BTN_EAST, BTN_NORTH, BTN_WEST, BTN_TL, BTN_TR,
                                                         BTN_START, BTN_SELECT, BTN_MODE, BTN_THUMBL, BTN_THUMBR}));
    EXPECT_EQ(d.bits["UI_SET_SWBIT"], std::vector<int>{SW_TABLET_MODE});
    const std::vector<int> axes = {ABS_HAT0X, ABS_HAT0Y, ABS_X, ABS_Y, ABS_Z, ABS_RX, ABS_RY, ABS_RZ};
    EXPECT_EQ(d.bits["UI_SET_ABSBIT"], axes);
    for (int code : axes) {
        const devsim::AbsAxis& a = d.axes[code];
        int limit = code == ABS_Z || code == ABS_RZ ? 255 : code == ABS_HAT0X || code == ABS_HAT0Y ? 1 : 32767;
        int low = code == ABS_Z || code == ABS_RZ ? 0 : -limit;
        EXPECT_EQ(a.min, low) << code;
        EXPECT_EQ(a.max, limit) << code;
        EXPECT_EQ(a.fuzz + a.flat + a.resolution + a.value, 0) << code;
    }

    // Bits first, then each axis enabled and given its range, then the
    // identity, then the device.
    std::vector<std::string> order;
    for (const devsim::Call& c : d.setup) order.push_back(c.empty() ? "" : c[0]);
    std::vector<std::string> expected(3, "UI_SET_EVBIT");
    expected.insert(expected.end(), 11, "UI_SET_KEYBIT");
    expected.push_back("UI_SET_SWBIT");
    for (size_t i = 0; i < axes.size(); ++i) {
        expected.push_back("UI_SET_ABSBIT");
        expected.push_back("UI_ABS_SETUP");
    }
    expected.push_back("UI_DEV_SETUP");
    expected.push_back("UI_DEV_CREATE");
    EXPECT_EQ(order, expected);
}

TEST_F(PadDaemonTest, ButtonsHatAndTriggers) {
    start();
    EXPECT_EQ(send(right, frame(0xC1), 3), reports({key(BTN_TR, 1), key(BTN_SELECT, 1), key(BTN_START, 1)}));
    EXPECT_EQ(send(right, frame(0x3C), 7),
              reports({key(BTN_TR, 0), key(BTN_SELECT, 0), key(BTN_START, 0), key(BTN_EAST, 1), key(BTN_SOUTH, 1),
                       key(BTN_WEST, 1), key(BTN_NORTH, 1)}));
    EXPECT_EQ(send(right, frame(0x02), 5),
              reports({key(BTN_EAST, 0), key(BTN_SOUTH, 0), key(BTN_WEST, 0), key(BTN_NORTH, 0), abs(ABS_RZ, 255)}));
    EXPECT_EQ(send(right, frame(0x00), 1), reports({abs(ABS_RZ, 0)}));

    EXPECT_EQ(send(left, frame(0x81), 2), reports({key(BTN_TL, 1), key(BTN_MODE, 1)}));
    EXPECT_EQ(send(left, frame(0x04), 3), reports({key(BTN_TL, 0), key(BTN_MODE, 0), abs(ABS_HAT0Y, -1)}));
    EXPECT_EQ(send(left, frame(0x20), 1), reports({abs(ABS_HAT0Y, 1)}));  // straight from up to down
    EXPECT_EQ(send(left, frame(0x10), 2), reports({abs(ABS_HAT0Y, 0), abs(ABS_HAT0X, 1)}));
    EXPECT_EQ(send(left, frame(0x08), 1), reports({abs(ABS_HAT0X, -1)}));
    EXPECT_EQ(send(left, frame(0x02), 2), reports({abs(ABS_HAT0X, 0), abs(ABS_Z, 255)}));
    EXPECT_EQ(send(left, frame(0x00), 1), reports({abs(ABS_Z, 0)}));

    // Wrong markers, a short read, and two frames in one read.
    EXPECT_EQ(send(right, frame(0x10).substr(1) + frame(0x10).substr(0, 1), 0), Events{});
    EXPECT_EQ(send(right, frame(0x10).substr(0, 7), 0), Events{});
    EXPECT_EQ(send(right, frame(0x10) + frame(0x20), 1), reports({key(BTN_EAST, 1)}));
}

TEST_F(PadDaemonTest, RotationAndTurboFollowTheirFlagFiles) {
    start();
    devsim::writeFile("/var/padbridged/rotate_270", "");
    // Within a pass or two the face buttons turn.
    ASSERT_TRUE(devsim::waitFor([&] {
        Events got = send(right, frame(0x10), 1);
        send(right, frame(0x00), 1);
        return got == reports({key(BTN_WEST, 1)});
    }));
    EXPECT_EQ(send(right, frame(0x08), 1), reports({key(BTN_SOUTH, 1)}));
    EXPECT_EQ(send(right, frame(0x00), 1), reports({key(BTN_SOUTH, 0)}));
    devsim::removePath("/var/padbridged/rotate_270");

    devsim::writeFile("/tmp/padbridged/turbo_a", "");
    ASSERT_TRUE(
        devsim::waitFor([&] { return daemon.out().find("enable turbo: ZORVIK KEY A\n") != std::string::npos; }));
    fresh();
    // A held: after the first press, one change per valid frame.
    Events held;
    for (int i = 0; i < 6; ++i)
        for (const InputEvent& e : send(right, frame(0x10), 0)) held.push_back(e);
    // The last frame's events may still be on their way.
    ASSERT_TRUE(devsim::waitFor([&] {
        for (const InputEvent& e : fresh()) held.push_back(e);
        return held.size() >= 10u;
    })) << held.size();
    for (size_t i = 0; i < held.size(); i += 2) EXPECT_EQ(held[i], key(BTN_EAST, i % 4 == 0 ? 1 : 0)) << i;

    devsim::removePath("/tmp/padbridged/turbo_a");
    ASSERT_TRUE(
        devsim::waitFor([&] { return daemon.out().find("disable turbo:ZORVIK KEY A\n") != std::string::npos; }));
    // Held from the next frame on: pressed once more at most.
    Events after;
    for (int i = 0; i < 3; ++i)
        for (const InputEvent& e : send(right, frame(0x10), 0)) after.push_back(e);
    EXPECT_TRUE(after.empty() || after == reports({key(BTN_EAST, 1)})) << after.size();
}

TEST_F(PadDaemonTest, SticksAfterCalibration) {
    devsim::writeFile("/mnt/UDISK/joypad_right.config",
                      "x_min=1000\nx_max=3000\ny_min=1200\ny_max=3200\nx_zero=2000\ny_zero=2200\n");
    start();
    EXPECT_EQ(send(right, frame(0, 3000, 2200), 1), reports({abs(ABS_RX, -32760)}));
    EXPECT_EQ(send(right, frame(0, 2500, 1200), 2), reports({abs(ABS_RX, -16380), abs(ABS_RY, 32760)}));
    EXPECT_EQ(send(right, frame(0, 2503, 1201), 0), Events{});  // moved by less than 128
    EXPECT_EQ(send(right, frame(0, 2050, 2250), 2), reports({abs(ABS_RX, 0), abs(ABS_RY, 0)}));  // dead zone

    // The left stick (default calibration) does not write its limit.
    EXPECT_EQ(send(left, frame(0, 2900, 2150), 0), Events{});
    EXPECT_EQ(send(left, frame(0, 2600, 2150), 1), reports({abs(ABS_X, -19656)}));
}

TEST_F(PadDaemonTest, SuspendFlagDropsFramesUntilTheBacklightComesBack) {
    devsim::setDispBrightness(0);
    start();
    EXPECT_EQ(send(right, frame(0x20), 1), reports({key(BTN_SOUTH, 1)}));
    devsim::writeFile("/tmp/system_suspend", "");
    EXPECT_EQ(send(right, frame(0x30), 0), Events{});
    EXPECT_EQ(send(right, frame(0x00), 0), Events{});

    // The daemon's pass keeps the flag while the backlight is off
    // (daemon_loop_test); it goes at the first look that finds it on.
    devsim::setDispBrightness(50);
    ASSERT_TRUE(devsim::waitFor([] { return !devsim::fileExists("/tmp/system_suspend"); }, 20000));
    EXPECT_EQ(count_of(daemon.out(), "padbridged work around suspend for backlight\n"), 1u);
    EXPECT_EQ(send(right, frame(0x00), 1), reports({key(BTN_SOUTH, 0)}));
}

TEST_F(PadDaemonTest, UnreadableSwitchIsLoggedNotSent) {
    start();
    setSwitch("1\n");
    ASSERT_TRUE(devsim::waitFor([&] { return pad().events.size() >= seen + 2; }));
    EXPECT_EQ(fresh(), reports({sw(1)}));
    devsim::removePath("/sys/class/gpio/gpio243/value");
    ASSERT_TRUE(devsim::waitFor(
        [&] { return count_of(daemon.out(), "Cannot open file: /sys/class/gpio/gpio243/value\n") >= 2; }));
    EXPECT_EQ(fresh(), Events{});
    setSwitch("1\n");
    ASSERT_TRUE(devsim::waitFor([&] { return pad().events.size() >= seen + 2; }));
    EXPECT_EQ(fresh(), reports({sw(1)}));
}

TEST_F(PadDaemonTest, PortThatAppearsLaterIsOpenedOnARetry) {
    ASSERT_EQ(right.create("/dev/ttyS3"), 0);
    start(false);
    ASSERT_TRUE(devsim::waitFor([&] { return right.inputSpeed() == 19200; }));
    ASSERT_TRUE(devsim::waitFor([&] { return daemon.err().find("Can't Open Serial Port") != std::string::npos; }));
    ASSERT_EQ(left.create("/dev/ttyS4"), 0);
    // Retried every 10 s; said once for the whole streak.
    ASSERT_TRUE(devsim::waitFor([&] { return left.inputSpeed() == 19200; }, 30000));
    EXPECT_EQ(count_of(daemon.err(), "Can't Open Serial Port"), 1u);
    EXPECT_EQ(send(left, frame(0x01), 1), reports({key(BTN_TL, 1)}));
    EXPECT_EQ(send(right, frame(0x01), 1), reports({key(BTN_TR, 1)}));
}
TEST_F(PadDaemonTest, APortThatGoesIsOpenedAgainWhileTheOtherHalfWorks) {
    start();
    EXPECT_EQ(send(right, frame(0x01), 1), reports({key(BTN_TR, 1)}));
    right.remove();  // the line hangs up and the port is gone
    pause_ms(1000);
    EXPECT_EQ(count_of(daemon.out(), "cannot receive data\n"), 1u);

    ASSERT_EQ(right.create("/dev/ttyS3"), 0);
    // Opened again on the 10 s retry; the left half is served all along.
    uint8_t held = 0;
    for (int round = 0; round < 100 && right.inputSpeed() != 19200; ++round) {
        held ^= 0x01;
        EXPECT_EQ(send(left, frame(held), 1), reports({key(BTN_TL, held)}));
        pause_ms(200);
    }
    ASSERT_EQ(right.inputSpeed(), 19200);
    EXPECT_EQ(send(right, frame(0x00), 1), reports({key(BTN_TR, 0)}));
    EXPECT_EQ(count_of(daemon.out(), "cannot receive data\n"), 1u);
    EXPECT_EQ(count_of(daemon.err(), "Can't Open Serial Port"), 0u);
}
}  // namespace
