// The listener in the simulated device: datagrams sent to 127.0.0.1:13588
// while a process named hostapd keeps the network "up", checked, queued
// and turned into rows as the page does it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "devsim.h"
#include "hall_listener.h"
#include "hall_rows.h"
#include "hall_test_peer.h"
#include "wifi_status.h"
#include "zorvik_logger.h"

namespace {

using halltest::sendDatagram;

class CountingEvents : public HallEvents {
public:
    int announcementsQueued() override {
        ++mCount;
        return 0;
    }
    int count() const { return mCount; }

private:
    std::atomic<int> mCount{0};
};

std::string announcement(const std::string& label, const std::string& hostip = "192.168.1.20", int type = 23,
                         const std::string& iconpath = "Imgs/FC/a.png", const std::string& rompath = "Roms/FC/a.nes") {
    return R"({"label":")" + label + R"(","iconpath":")" + iconpath + R"(","rompath":")" + rompath + R"(","hostip":")" +
           hostip + R"(","gametype":)" + std::to_string(type) + R"(,"gamelabel":"FC"})";
}

// A datagram of exactly `size` bytes: the label padded out.
std::string sized(size_t size) {
    const std::string empty = announcement("");
    return announcement(std::string(size - empty.size(), 'x'));
}

class HallListenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        storeWpaMsg(WPA_MSG{});
        ASSERT_EQ(mHostapd.start({"bash", "-c", "exec -a hostapd sleep 600"}), 0);
        ASSERT_TRUE(devsim::waitFor([] { return hallNetworkUp(); }));
    }
    void TearDown() override {
        if (mHostapd.running()) mHostapd.stop(9);
    }

    // Starts the listener and waits until a datagram gets through.
    void listen(HallListener& listener) {
        listener.activate(true);
        ASSERT_TRUE(devsim::waitFor([&] {
            sendDatagram(announcement("probe"));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return !listener.takeQueued().empty();
        }));
    }

    // What one datagram leaves in the queue: a sentinel sent after it
    // shows that it was handled.
    std::vector<HallAnnouncement> queuedFor(HallListener& listener, const std::string& bytes) {
        listener.takeQueued();
        sendDatagram(bytes);
        sendDatagram(announcement("sentinel"));
        std::vector<HallAnnouncement> got;
        devsim::waitFor([&] {
            for (HallAnnouncement& a : listener.takeQueued()) got.push_back(a);
            return !got.empty() && got.back().label == "sentinel";
        });
        if (!got.empty() && got.back().label == "sentinel") got.pop_back();
        return got;
    }

    devsim::Process mHostapd;
    CountingEvents mEvents;
};

TEST_F(HallListenerTest, ATableOfDatagramsGivesARowOrNone) {
    HallListener listener(&mEvents);
    listen(listener);
    EmuItem fc;
    fc.label = "FC";
    struct Case {
        std::string what;
        std::string bytes;
        bool row;
    };
    const std::vector<Case> cases = {
        {"a game", announcement("Mario"), true},
        {"a search window's game", announcement("Mario", "192.168.1.20", 46), true},
        {"a type the hall does not join", announcement("Mario", "192.168.1.20", 15), false},
        {"a built-in type without its record", announcement("Mario", "192.168.1.20", 5), false},
        {"a short address", announcement("Mario", "192.168.1"), false},
        {"an address above 255", announcement("Mario", "192.168.1.300"), false},
        {"an icon path climbing out", announcement("Mario", "1.2.3.4", 23, "Roms/../../etc/x.png"), false},
        {"an absolute icon path", announcement("Mario", "1.2.3.4", 23, "/etc/x.png"), false},
        {"a quote in the ROM path", announcement("Mario", "1.2.3.4", 23, "a.png", "Roms/a\\\".nes"), false},
        {"a back quote in the ROM path", announcement("Mario", "1.2.3.4", 23, "a.png", "Roms/`x`.nes"), false},
        {"a line feed in the icon path", announcement("Mario", "1.2.3.4", 23, "a\\n.png"), false},
        {"no host", R"({"label":"Mario","iconpath":"a.png","rompath":"a.nes","gametype":23})", false},
        {"not JSON", "label=Mario", false},
        {"keys in other cases",
         R"({"LABEL":"Mario","IconPath":"a.png","RomPath":"a.nes","HostIP":"1.2.3.4",)"
         R"("GameType":23})",
         true},
        {"exactly 1024 bytes", sized(1024), true},
        {"1025 bytes, cut by the socket", sized(1025), false},
    };
    for (const Case& c : cases) {
        const std::vector<HallAnnouncement> queued = queuedFor(listener, c.bytes);
        HallRows rows;
        for (const HallAnnouncement& a : queued) rows.offer(a, findHallEmulator(a), systemms());
        EXPECT_EQ(rows.size(), c.row ? 1u : 0u) << c.what;
    }
    EXPECT_GT(mEvents.count(), 0);
}

TEST_F(HallListenerTest, ARowLivesWhileAnnouncedAndGoesASilenceAfterTheLast) {
    HallListener listener(&mEvents);
    listen(listener);
    // The page's rows live 3 s; a shorter silence, with announcements well
    // within it, is the same rule in less time.
    constexpr int64_t kSilenceMs = 1000;
    HallRows rows(kSilenceMs);
    EmuItem fc;
    std::atomic<bool> announcing{true};
    std::thread hosts([&] {
        for (int i = 0; i < 3; ++i) {
            sendDatagram(announcement("Mario", "192.168.1.20"));
            if (i == 1) sendDatagram(announcement("Mario", "192.168.1.21"));  // another host, the same game
            std::this_thread::sleep_for(std::chrono::milliseconds(kSilenceMs / 3));
        }
        announcing = false;
    });
    // The page's part: take the queue on the event, drop the silent once a frame.
    const auto frame = [&] {
        for (const HallAnnouncement& a : listener.takeQueued()) rows.offer(a, &fc, systemms());
        rows.dropSilent(systemms());
    };
    size_t mostRows = 0;
    while (announcing) {
        frame();
        mostRows = std::max(mostRows, rows.size());
        if (mostRows > 0) {
            EXPECT_EQ(rows.size(), 1u);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    hosts.join();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.at(0)->data().hostIp, "192.168.1.20");
    const int64_t last = rows.at(0)->data().lastSeenMs;
    while (rows.size() > 0 && systemms() - last < 5000) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const int64_t gone = static_cast<int64_t>(systemms()) - last;
    EXPECT_GT(gone, kSilenceMs);
    EXPECT_LT(gone, kSilenceMs + 300);
}

TEST_F(HallListenerTest, TheQueueHoldsAtMost64Announcements) {
    HallListener listener(&mEvents);
    listen(listener);
    const int before = mEvents.count();
    for (int i = 0; i < 70; ++i) sendDatagram(announcement("game " + std::to_string(i)));
    ASSERT_TRUE(devsim::waitFor([&] { return mEvents.count() - before >= 64; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::vector<HallAnnouncement> queued = listener.takeQueued();
    EXPECT_EQ(queued.size(), HallListener::kMaxQueued);
    EXPECT_EQ(queued.front().label, "game 0");
    EXPECT_EQ(mEvents.count() - before, 64);
}

TEST_F(HallListenerTest, PeerTextIsLoggedEscapedNeverAsAFormat) {
    HallListener listener(&mEvents);
    listen(listener);
    testing::internal::CaptureStdout();
    queuedFor(listener, "%s%n\x1b[2J\nnext line");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("new message %s%n\\x1b[2J\\nnext line (nil)\n"), std::string::npos) << log;
    EXPECT_EQ(log.find('\x1b'), std::string::npos);
}

TEST_F(HallListenerTest, TheListenerRunsWhileTheNetworkIsUpAndEachPageHasItsOwnFlag) {
    HallListener tab(&mEvents);
    listen(tab);
    {
        // A second hall page: built, never activated, destroyed.
        HallListener second(&mEvents);
        second.activate(false);
    }
    EXPECT_TRUE(tab.running());
    EXPECT_EQ(queuedFor(tab, announcement("still heard")).size(), 1u);

    // The Wi-Fi client connected keeps it up without the hotspot.
    WPA_MSG connected{};
    connected.stage = WIFI_STAGE_CONNECTED;
    storeWpaMsg(connected);
    mHostapd.stop(9);
    // Two datagrams are two waits apart, and each wait follows a look at
    // the network: the second one heard, the listener has seen the
    // hotspot gone and went on.
    EXPECT_EQ(queuedFor(tab, announcement("heard without the hotspot")).size(), 1u);
    EXPECT_TRUE(tab.running());
    // Neither: it ends by itself within a wait.
    testing::internal::CaptureStdout();
    storeWpaMsg(WPA_MSG{});
    EXPECT_TRUE(devsim::waitFor([&] { return !tab.running(); }, 2000));
    // Activated again without a network, it ends at once. The start waits
    // for the thread that ended, so all that thread logged comes before it.
    tab.activate(true);
    EXPECT_TRUE(devsim::waitFor([&] { return !tab.running(); }, 2000));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("wifi is not connected (stat=0), quit message thread\nhall message worker end\n"
                       "HallMenu activate 1, messagerun 0, start message thread\n"),
              std::string::npos)
        << log;
}

}  // namespace
