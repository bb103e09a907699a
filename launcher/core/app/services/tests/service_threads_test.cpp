// The launcher's two service threads in the device: the events that each
// change of the card and disk mounts, the headphone, a Bluetooth headset,
// the battery, the charger and the radio daemons posts, and how fast a stop
// ends them.
#include "devsim.h"
#include "hotplug_thread.h"
#include "routine_thread.h"
#include "slotctl.h"
#include "ui_hooks.h"
#include "zorvik_event.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kCapacity[] = "/sys/class/power_supply/axp2202-battery/capacity";
const char kStatus[] = "/sys/class/power_supply/axp2202-battery/status";
const char kHeadphone[] = "/dev/dsp1";

// A headset the test connects and disconnects; every query is counted.
std::atomic<bool> sHeadsetConnected{false};
std::atomic<int> sQueries{0};
std::atomic<int> sQueriesConnected{0};

int fakeHeadset(const char* pattern, std::string& address) {
    const bool connected = sHeadsetConnected.load() && strcmp(pattern, "audio") == 0;
    ++sQueries;
    if (!connected) return 0;
    ++sQueriesConnected;
    address = "00:1A:7D:DA:71:13";
    return 1;
}

class ServiceThreads : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS), 0) << SDL_GetError();
        ASSERT_GE(InitKeyShm(&sShm), 0);
    }
    static void TearDownTestSuite() {
        UninitKeyShm(&sShm);
        SDL_Quit();
    }
    void SetUp() override {
        ASSERT_EQ(devsim::resetDisp(), 0);
        devsim::writeFile(kCapacity, "80\n");
        devsim::writeFile(kStatus, "Discharging\n");
        devsim::removePath(kHeadphone);
        sHeadsetConnected = false;
        gStatusBarSources.getSpecifcBTDev = nullptr;
        SDL_FlushEvent(SDL_USEREVENT);
    }
    void TearDown() override {
        stopHotplugThread();
        stopRoutineThread();
        gStatusBarSources.getSpecifcBTDev = nullptr;
        for (const char* point : {"/mnt/SDCARD", "/mnt/exUDISK"}) umount(point);
    }

    // Takes the posted codes from SDL's queue into mSeen.
    void collect() {
        SDL_PumpEvents();
        SDL_Event events[32];
        int got;
        while ((got = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_USEREVENT, SDL_USEREVENT)) > 0) {
            for (int i = 0; i < got; ++i) mSeen.push_back(events[i].user.code);
        }
    }
    int count(int code) { return static_cast<int>(std::count(mSeen.begin(), mSeen.end(), code)); }
    // Waits until code was posted `times` times in all.
    bool waitCount(int code, int times = 1) {
        return devsim::waitFor([&] {
            collect();
            return count(code) >= times;
        });
    }

    static KeyShmInfo sShm;
    std::vector<int> mSeen;
};

KeyShmInfo ServiceThreads::sShm = {-1, nullptr};

TEST_F(ServiceThreads, HotplugPostsEachMountAndHeadphoneChangeOnce) {
    devsim::writeFile(kHeadphone, "");
    ASSERT_EQ(startHotplugThread(), 0);
    // The headphone plugged in at start: one event, after the mounts were read.
    ASSERT_TRUE(waitCount(EVENT_HOTPLUG));
    struct Medium {
        const char* point;
        int mounted, removed;
    };
    const Medium media[] = {{"/mnt/SDCARD", EVENT_SDCARD_MOUNTED, EVENT_SDCARD_UMOUNTED},
                            {"/mnt/exUDISK", EVENT_EXTUDISK_MOUNTED, EVENT_EXTUDISK_UMOUNTED}};
    std::vector<int> expected = {EVENT_HOTPLUG};
    for (const Medium& medium : media) {
        devsim::makeFolders(medium.point);
        ASSERT_EQ(mount("tmpfs", medium.point, "tmpfs", 0, ""), 0) << medium.point << ": " << strerror(errno);
        ASSERT_TRUE(waitCount(medium.mounted)) << medium.point;
        ASSERT_EQ(umount(medium.point), 0) << medium.point;
        ASSERT_TRUE(waitCount(medium.removed)) << medium.point;
        expected.insert(expected.end(), {medium.mounted, medium.removed});
    }
    // Unplugged, then plugged again: an event each.
    devsim::removePath(kHeadphone);
    ASSERT_TRUE(waitCount(EVENT_HOTPLUG, 2));
    devsim::writeFile(kHeadphone, "");
    ASSERT_TRUE(waitCount(EVENT_HOTPLUG, 3));
    expected.insert(expected.end(), {EVENT_HOTPLUG, EVENT_HOTPLUG});
    EXPECT_EQ(mSeen, expected);
}

TEST_F(ServiceThreads, HeadsetThatComesAndGoesGivesOneDelayedEvent) {
    devsim::clearCalls();
    gStatusBarSources.getSpecifcBTDev = fakeHeadset;
    ASSERT_EQ(startHotplugThread(), 0);
    sHeadsetConnected = true;
    ASSERT_TRUE(devsim::waitFor([] { return sQueriesConnected.load() > 0; }));
    sHeadsetConnected = false;
    const int before = sQueries.load();
    ASSERT_TRUE(devsim::waitFor([&] { return sQueries.load() > before; }));
    const auto gone = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitCount(EVENT_HOTPLUG));
    // The timer of the connect was replaced by the one of the disconnect.
    EXPECT_GE(std::chrono::steady_clock::now() - gone, std::chrono::milliseconds(1900));
    const int after = sQueries.load();
    ASSERT_TRUE(devsim::waitFor([&] { return sQueries.load() > after + 1; }));
    collect();
    EXPECT_EQ(count(EVENT_HOTPLUG), 1);
    EXPECT_EQ(devsim::callsOf("amixer"), (std::vector<devsim::Call>{{"amixer", "-D", "bluealsa"}}));
}

TEST_F(ServiceThreads, BatteryAndChargerChangesPostTheBatteryEvent) {
    ASSERT_EQ(SetKeyShm(&sShm, MONITOR_BRIGHTNESS, 5), 0);
    ASSERT_EQ(startRoutineThread(&sShm), 0);
    // The first sample differs from the initial state in both.
    ASSERT_TRUE(waitCount(EVENT_BATTERY));
    ASSERT_TRUE(waitCount(EVENT_WIFI_REFRESH));
    devsim::writeFile(kCapacity, "55\n");
    ASSERT_TRUE(waitCount(EVENT_BATTERY, 2));
    // The charger plugged in while the screen is dark turns it on at the
    // slot's level (5 -> raw 5 * 216 / 10 + 4).
    ASSERT_EQ(devsim::setDispBrightness(0), 0);
    devsim::writeFile(kStatus, "Charging\n");
    ASSERT_TRUE(waitCount(EVENT_BATTERY, 3));
    EXPECT_TRUE(devsim::waitFor([] { return devsim::dispBrightness() == 112; })) << devsim::dispBrightness();
    // Plugged in again while the screen is on: the event alone.
    devsim::writeFile(kStatus, "Discharging\n");
    ASSERT_TRUE(waitCount(EVENT_BATTERY, 4));
    ASSERT_EQ(devsim::setDispBrightness(60), 0);
    devsim::writeFile(kStatus, "Charging\n");
    ASSERT_TRUE(waitCount(EVENT_BATTERY, 5));
    EXPECT_EQ(devsim::dispBrightness(), 60);
    // A capacity that fell to 0 still differs from the last positive one:
    // an event every cycle while it stays there.
    devsim::writeFile(kCapacity, "0\n");
    EXPECT_TRUE(waitCount(EVENT_BATTERY, 7));
}

TEST_F(ServiceThreads, NetworkModeEventEverySecondForTheClientOncePerChangeOtherwise) {
    struct Case {
        const char* daemon;
        bool everyCycle;
    };
    for (const Case& c : {Case{"hostapd", false}, Case{"wpa_supplicant", true}}) {
        SCOPED_TRACE(c.daemon);
        mSeen.clear();
        ASSERT_EQ(startRoutineThread(&sShm), 0);
        ASSERT_TRUE(waitCount(EVENT_WIFI_REFRESH));  // no daemon: the first sample's
        devsim::Process daemon;
        ASSERT_EQ(daemon.start({"bash", "-c", std::string("exec -a ") + c.daemon + " sleep 600"}), 0);
        ASSERT_TRUE(waitCount(EVENT_WIFI_REFRESH, 2));
        // Two more cycles, each marked by a battery change.
        for (const char* capacity : {"41\n", "42\n"}) {
            const int batteryEvents = count(EVENT_BATTERY);
            devsim::writeFile(kCapacity, capacity);
            ASSERT_TRUE(waitCount(EVENT_BATTERY, batteryEvents + 1));
        }
        collect();
        if (c.everyCycle) {
            // A cycle posts its mode event after its battery event.
            EXPECT_TRUE(waitCount(EVENT_WIFI_REFRESH, 4)) << count(EVENT_WIFI_REFRESH);
        } else {
            EXPECT_EQ(count(EVENT_WIFI_REFRESH), 2);
        }
        daemon.stop();
        stopRoutineThread();
    }
}

TEST_F(ServiceThreads, StopEndsBothThreadsWithoutWaitingOutTheirCycles) {
    const auto bound = std::chrono::milliseconds(devsim::underEmulation() ? 2000 : 400);
    for (int round = 0; round < 3; ++round) {
        mSeen.clear();
        ASSERT_EQ(startRoutineThread(&sShm), 0);
        ASSERT_EQ(startHotplugThread(), 0);
        ASSERT_TRUE(waitCount(EVENT_BATTERY));  // the routine thread is inside its next 1 s wait
        const auto asked = std::chrono::steady_clock::now();
        stopRoutineThread();
        stopHotplugThread();
        EXPECT_LT(std::chrono::steady_clock::now() - asked, bound) << round;
    }
}

}  // namespace
