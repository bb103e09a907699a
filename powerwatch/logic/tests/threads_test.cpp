// The event loop, the repeat thread and the sleep thread at the same time.
#include <gtest/gtest.h>
#include <linux/input.h>

#include <set>
#include <thread>

#include "device_paths.h"
#include "fake_device.h"
#include "idle_timer.h"
#include "key_rules.h"
#include "long_press.h"

namespace powerwatch {
namespace {

// Three threads step or watch one shared FakeDevice: this one through the key rules, one through
// repeat passes, one through idle passes. Two steps that read the same volume would both write the
// same level, so a lost step shows up as a duplicate in the recorded actions.
TEST(ThreadsTest, VolumeStepsOfTheEventLoopAndTheRepeatThreadNeverReadTheSameVolume) {
    FakeDevice device;
    // Starting from 0 makes the final volume equal the number of steps: a result of 12 needs the
    // writes 1 to 12, once each.
    device.slots[MONITOR_VOLUME] = 0;
    device.addFile(kStayAwakeFlag);
    DisplayState state;
    DisplayPower display(device.seams, state);
    PressTimes presses;
    KeyRules rules(device.seams, display, presses);
    LongPress repeat(device.seams, presses);
    IdleTimer timer(device.seams, display);
    timer.begin();

    std::thread repeatThread([&] {
        for (int pass = 0; pass < 300; ++pass) {
            repeat.pass();
            device.sleepMs(LongPress::kPassMs);
        }
    });
    std::thread sleepThread([&] {
        for (int pass = 0; pass < 300; ++pass) timer.pass();
    });
    for (int press = 0; press < 8; ++press) {
        rules.handle({EV_KEY, KEY_VOLUMEUP, 1});
        std::this_thread::yield();
        rules.handle({EV_ABS, ABS_HAT0Y, 1});
        rules.handle({EV_KEY, KEY_VOLUMEUP, 0});
    }
    // Both threads use the device by reference, so they must end before its results are read.
    repeatThread.join();
    sleepThread.join();

    int volume = device.slots[MONITOR_VOLUME];
    std::multiset<int> set;
    for (const std::string& entry : device.takeActions()) {
        if (entry.compare(0, 7, "volume ") == 0) set.insert(std::stoi(entry.substr(7)));
    }
    // Eight presses give at least eight steps; the repeat thread may add more.
    ASSERT_GE(volume, 8);
    EXPECT_EQ(set.size(), static_cast<size_t>(volume));
    for (int level = 1; level <= volume; ++level) EXPECT_EQ(set.count(level), 1u) << level;
}

}  // namespace
}  // namespace powerwatch
