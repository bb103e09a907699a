// The menu's input reader against event device stand-ins.
#include "menu_input.h"
#include "devsim.h"

#include "ingame.h"

#include <linux/input.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace ingame;
using devsim::EventDevice;

// Creates simulated event devices under /dev/input, opens them through the menu's reader and
// checks which keys come out. The helper here adds up user and system time for the whole process,
// so that a test can tell a sleeping wait from a spinning one. Tests plug devices in first, then
// open the reader, and wait until it is attached before sending events. The reader's device list
// outlives a single test, so the fixture closes it after each one. The key mapping is checked
// separately, without devices.
long cpuMicroseconds() {
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000L + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
}

class MenuInput : public testing::Test {
protected:
    // Runs after a failed assertion as well, so devices left open by one test do not turn up in
    // the next one's count.
    void TearDown() override { close_menu_devices(); }

    std::unique_ptr<EventDevice> plug(const std::string& name) {
        devsim::EventDeviceSpec spec;
        spec.name = "pad " + name;
        // BTN_TL is included because the menu gives it no meaning; a test uses it as an event that
        // must be passed over.
        spec.keys = {BTN_SOUTH, BTN_EAST, BTN_NORTH, BTN_WEST, BTN_TL};
        spec.axes = {{ABS_HAT0X, -1, 1}, {ABS_HAT0Y, -1, 1}};
        auto device = std::make_unique<EventDevice>();
        EXPECT_EQ(device->create("/dev/input/" + name, spec), 0);
        return device;
    }

    // Opens the devices without their descriptions in the test's output.
    static void openQuietly() {
        testing::internal::CaptureStdout();
        EXPECT_EQ(open_menu_devices(), 0);
        testing::internal::GetCapturedStdout();
    }

    // The first key the reader reports within a few waits.
    int nextKey() {
        // A wait can end without a key, either on its timeout or on an event that maps to none.
        // With nothing to read, 20 waits of about 100 ms make this return after roughly two
        // seconds.
        for (int i = 0; i < 20; ++i) {
            int key = read_menu_key();
            if (key != MENU_KEY_NONE) return key;
        }
        return MENU_KEY_NONE;
    }
};

TEST(InputMapping, EventsToKeys) {
    struct Case {
        unsigned type, code;
        int value, key;
    } cases[] = {
        {EV_KEY, BTN_EAST, 1, MENU_KEY_A},      {EV_KEY, BTN_WEST, 1, MENU_KEY_A},
        {EV_KEY, BTN_EAST, 2, MENU_KEY_A},      {EV_KEY, BTN_EAST, 0, MENU_KEY_NONE},
        {EV_KEY, BTN_SOUTH, 1, MENU_KEY_B},     {EV_KEY, BTN_NORTH, 2, MENU_KEY_B},
        {EV_KEY, BTN_TL, 1, MENU_KEY_NONE},     {EV_KEY, KEY_ENTER, 1, MENU_KEY_NONE},
        {EV_ABS, ABS_HAT0X, 1, MENU_KEY_RIGHT}, {EV_ABS, ABS_HAT0X, -1, MENU_KEY_LEFT},
        {EV_ABS, ABS_HAT0Y, 1, MENU_KEY_DOWN},  {EV_ABS, ABS_HAT0Y, -1, MENU_KEY_UP},
        {EV_ABS, ABS_HAT0Y, 0, MENU_KEY_NONE},  {EV_ABS, ABS_X, -32767, MENU_KEY_NONE},
        {EV_SYN, SYN_REPORT, 0, MENU_KEY_NONE}, {EV_MSC, MSC_SCAN, 5, MENU_KEY_NONE},
    };
    // A key value of 2 is auto-repeat and counts as a press, while 0 is a release and gives
    // nothing. For the hat the sign of the value picks the direction, and 0 means it is centred
    // again.
    for (const Case& c : cases)
        EXPECT_EQ(mapInputEvent(c.type, c.code, c.value), c.key) << c.type << " " << c.code << " " << c.value;
}

TEST_F(MenuInput, NoDeviceWaitsTheFullTimeout) {
    // Having no device at all counts as a successful open, and the menu still gets its regular
    // wait.
    ASSERT_EQ(open_menu_devices(), 0);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(read_menu_key(), MENU_KEY_NONE);
    // The limit sits slightly under the 100 ms wait to leave room for timer rounding.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(95));
}

TEST_F(MenuInput, ScanListsEventDevicesAndSkipsOtherNodes) {
    auto first = plug("event0");
    auto second = plug("event1");
    // The two extra nodes fail at different steps: the folder cannot be opened, while the plain
    // file opens but does not answer the driver version request.
    devsim::makeFolders("/dev/input/by-path");
    devsim::writeFile("/dev/input/mouse0", "");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ASSERT_EQ(open_menu_devices(), 0);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(menu_device_count(), 2);
    // The event number is left out because the directory may list the two devices in either order.
    EXPECT_NE(out.find("add device 0: /dev/input/event"), std::string::npos) << out;
    EXPECT_NE(out.find("add device 1: /dev/input/event"), std::string::npos) << out;
    EXPECT_NE(out.find("  name:     \"pad event0\"\n"), std::string::npos) << out;
    EXPECT_NE(err.find("could not open /dev/input/by-path, "), std::string::npos) << err;
    EXPECT_NE(err.find("open device /dev/input/by-path fail\n"), std::string::npos) << err;
    EXPECT_NE(err.find("could not get driver version for /dev/input/mouse0, "), std::string::npos) << err;
    EXPECT_NE(err.find("open device /dev/input/mouse0 fail\n"), std::string::npos) << err;
    devsim::removePath("/dev/input/by-path");
    devsim::removePath("/dev/input/mouse0");
}

TEST_F(MenuInput, OneEventPerDevicePerWaitAndMappedKeysWin) {
    auto first = plug("event0");
    auto second = plug("event1");
    openQuietly();
    // Events reach just the readers attached at the time of sending, so anything sent before this
    // point would be lost.
    ASSERT_TRUE(first->waitForReaders(1) && second->waitForReaders(1));
    // Directory order decides which device comes first; both get an
    // unmapped key before a mapped one. A send has queued its events for
    // every reader by the time it returns.
    ASSERT_EQ(first->send({{EV_KEY, BTN_TL, 1}, {EV_KEY, BTN_EAST, 1}}), 0);
    ASSERT_EQ(second->send({{EV_KEY, BTN_SOUTH, 1}}), 0);
    // Two mapped keys were sent, so the third call has to use up its waits and return none.
    // Sorting removes the device order from the result and relies on the none value being below A,
    // and A below B.
    int keys[3] = {nextKey(), nextKey(), nextKey()};
    std::sort(std::begin(keys), std::end(keys));
    EXPECT_EQ(keys[0], MENU_KEY_NONE);
    EXPECT_EQ(keys[1], MENU_KEY_A);
    EXPECT_EQ(keys[2], MENU_KEY_B);
}

TEST_F(MenuInput, UnpluggedDeviceLeavesTheWaitCalm) {
    auto pad = plug("event0");
    auto other = plug("event1");
    openQuietly();
    ASSERT_TRUE(pad->waitForReaders(1));
    pad->remove();
    testing::internal::CaptureStderr();
    long cpuBefore = cpuMicroseconds();
    auto start = std::chrono::steady_clock::now();
    int waits = 0;
    // About six waits of 100 ms fit into 600 ms. A reader that kept polling the removed device
    // would be woken at once each time and pass the limit of 10 quickly.
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(600)) {
        read_menu_key();
        ++waits;
    }
    testing::internal::GetCapturedStderr();
    // Each wait takes its 100 ms again once the gone device is set aside.
    EXPECT_LE(waits, 10);
    // The bound is 300000 microseconds, half of the measured time, so a loop that keeps a core
    // busy fails.
    EXPECT_LT(cpuMicroseconds() - cpuBefore, 300000);
    ASSERT_TRUE(other->waitForReaders(1));
    other->sendKey(BTN_EAST, 1);
    EXPECT_EQ(nextKey(), MENU_KEY_A);
    EXPECT_EQ(menu_device_count(), 2);  // still listed until the menu closes
}

TEST_F(MenuInput, CloseDeviceRemovesByPath) {
    auto first = plug("event0");
    auto second = plug("event1");
    openQuietly();
    EXPECT_EQ(close_device("/dev/input/event0"), 0);
    EXPECT_EQ(menu_device_count(), 1);
    // The count shows that the entry left the list; this shows that the device itself was closed
    // as well.
    EXPECT_TRUE(devsim::waitFor([&] { return first->readers() == 0; }));
    testing::internal::CaptureStderr();
    EXPECT_EQ(close_device("/dev/input/event7"), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "remote device: /dev/input/event7 not found\n");
    EXPECT_EQ(close_device("/dev/input/event1"), 0);
    EXPECT_EQ(menu_device_count(), 0);
    // Closing an already empty list must do no harm, and the next scan has to number its devices
    // from 0 again.
    close_menu_devices();
    testing::internal::CaptureStdout();
    ASSERT_EQ(open_menu_devices(), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("add device 0: "), std::string::npos);
}

}  // namespace
