/*
 * Runs the hot-plug checker on real threads while a device node comes and goes, and compares the
 * callback's reports. The checker's thread appends each report to a shared list under a mutex, and
 * the tests read copies of that list. A test waits for the reports it expects, then sleeps over
 * several polls to show that no more follow. Each started checker must be stopped or joined before
 * its object goes, since destroying a joinable std::thread ends the process.
 */
#include "hotplug_checker.h"

#include "devsim.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

const char kNode[] = "/dev/dsp1";
using Report = std::pair<int, int>;
using Reports = std::vector<Report>;

std::mutex sReportsLock;
Reports sReports;
std::atomic<bool> sEndFromCallback{false};

void recordReport(int type, int plugged) {
    {
        std::lock_guard<std::mutex> hold(sReportsLock);
        sReports.emplace_back(type, plugged);
    }
    // The inner block has released the lock by now, so the checker is never ended with
    // sReportsLock held.
    if (sEndFromCallback) TerminateHotPlugChecker();
}

// Returns a copy, as the checker's thread may add to the list once the lock is released.
Reports reports() {
    std::lock_guard<std::mutex> hold(sReportsLock);
    return sReports;
}

bool awaitReports(std::size_t count) {
    return devsim::waitFor([count] { return reports().size() >= count; });
}

// Covers about three polls of 100 ms, long enough for a wrongly repeated report to show.
void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(350)); }

void plugIn() { devsim::writeFile(kNode, ""); }

void unplug() { devsim::removePath(kNode); }

// Runs the checker on a thread of its own, as a host process does.
class Checker {
public:
    Checker() {
        // The thread starts after mResult has its initial value, and join() orders its write
        // before the read, so the plain int needs no lock.
        mThread = std::thread([this] { mResult = RunHotPlugChecker(recordReport); });
    }
    // Ends the checker and waits for it; its result.
    int stop() {
        EXPECT_EQ(TerminateHotPlugChecker(), 1);
        return join();
    }
    // Used directly when the checker ends by itself. A thread can be joined once only, so call
    // either this or stop(), and just once.
    int join() {
        mThread.join();
        return mResult;
    }

private:
    std::thread mThread;
    int mResult = 0;
};

class HotPlugChecker : public testing::Test {
protected:
    void SetUp() override {
        unplug();
        std::lock_guard<std::mutex> hold(sReportsLock);
        sReports.clear();
        sEndFromCallback = false;
    }
};

}  // namespace

TEST_F(HotPlugChecker, HeadphoneInAtStartIsReportedOnceWithoutALogLine) {
    plugIn();
    testing::internal::CaptureStdout();
    Checker checker;
    ASSERT_TRUE(awaitReports(1));
    settle();
    EXPECT_EQ(checker.stop(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(reports(), (Reports{{2, 1}}));
}

TEST_F(HotPlugChecker, PlugAndUnplugDuringARun) {
    testing::internal::CaptureStdout();
    Checker checker;
    // Lets the checker see the node absent first, so plugging in is a change during the run and
    // gets its log line.
    settle();
    EXPECT_TRUE(reports().empty());
    plugIn();
    ASSERT_TRUE(awaitReports(1));
    settle();
    unplug();
    ASSERT_TRUE(awaitReports(2));
    settle();
    EXPECT_EQ(checker.stop(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "headphone found\nheadphone removed\n");
    EXPECT_EQ(reports(), (Reports{{2, 1}, {2, 0}}));
}

TEST_F(HotPlugChecker, UnreadableNodeCountsAsAbsent) {
    ASSERT_NE(getuid(), 0u) << "root reads any mode; run this test as an ordinary user";
    devsim::writeFile(kNode, "", 0);
    EXPECT_EQ(IsDevicePlugin(2), 0);
    Checker checker;
    settle();
    EXPECT_EQ(checker.stop(), -1);
    EXPECT_TRUE(reports().empty());
}

TEST_F(HotPlugChecker, OnlyTheHeadphoneTypeIsKnown) {
    plugIn();
    EXPECT_EQ(IsDevicePlugin(2), 1);
    for (int type : {0, 1, 3, -2}) EXPECT_EQ(IsDevicePlugin(type), 0) << type;
    // No checker runs: ending it only clears the flag.
    EXPECT_EQ(TerminateHotPlugChecker(), 1);
}

TEST_F(HotPlugChecker, TheCallbackMayEndTheChecker) {
    plugIn();
    sEndFromCallback = true;
    Checker checker;
    // Joins without asking for the end: only the callback, on the checker's own thread, can have
    // caused it.
    EXPECT_EQ(checker.join(), -1);
    EXPECT_EQ(reports(), (Reports{{2, 1}}));
}

TEST_F(HotPlugChecker, ASecondRunReportsThePluggedHeadphoneAgain) {
    plugIn();
    {
        Checker first;
        ASSERT_TRUE(awaitReports(1));
        EXPECT_EQ(first.stop(), -1);
    }
    Checker second;
    // The list is not cleared between the runs, so the second run's report is entry two.
    ASSERT_TRUE(awaitReports(2));
    EXPECT_EQ(second.stop(), -1);
    EXPECT_EQ(reports(), (Reports{{2, 1}, {2, 1}}));
}

TEST_F(HotPlugChecker, EndingRacesWithTheCheckersOwnEndSafely) {
    // Many ends from another thread while runs start and finish: the checker
    // destroys its mutex on the way out, which must never be touched then.
    std::atomic<bool> done{false};
    std::thread ender([&] {
        while (!done) {
            TerminateHotPlugChecker();
            std::this_thread::yield();
        }
    });
    for (int run = 0; run < 20; ++run) {
        Checker checker;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The other thread may have ended this run already; the result is -1 either way.
        EXPECT_EQ(checker.stop(), -1);
    }
    // Comes after the last run, and the join keeps the flag alive for as long as the thread refers
    // to it.
    done = true;
    ender.join();
}
