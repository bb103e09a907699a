/*
 * Drives the daemon's main loop one pass at a time in this process, so results can be checked
 * after a known number of passes. Input comes from files and the simulated display driver; output
 * is read from the recording sink, the shared flags, the captured stdout and the presence of the
 * suspend flag. The fixture builds a new loop for each test and resets the switch to 0, but flag
 * files outlive a test unless it removes them.
 */
#include "daemon_loop.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "devsim.h"
#include "port_reader.h"
#include "recording_sink.h"

namespace {
using Events = std::vector<PadEvent>;
const char kSwitch[] = "/sys/class/gpio/gpio243/value";

void touch(const char* path) { std::ofstream(path).put('\n'); }
bool exists(const char* path) { return access(path, F_OK) == 0; }

// How often this process has asked the display driver for the backlight.
size_t backlightReads() {
    size_t n = 0;
    // 259 is 0x103, the request the backlight query sends. The pid test leaves out requests from
    // other processes.
    for (const devsim::DispRequest& r : devsim::dispRequests()) n += r.pid == getpid() && r.request == 259;
    return n;
}
void write_switch(const char* text) { std::ofstream(kSwitch, std::ios::trunc) << text; }

class DaemonLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Results are ignored, as the folders may remain from an earlier test.
        mkdir("/sys/class/gpio/gpio243", 0755);
        mkdir("/tmp/padbridged", 0755);
        mkdir("/var/padbridged", 0755);
        write_switch("0\n");
    }
    // One pass; returns what it printed.
    std::string pass() {
        testing::internal::CaptureStdout();
        loop.pass();
        std::fflush(stdout);
        return testing::internal::GetCapturedStdout();
    }
    PadFlags flags;
    RecordingSink sink;
    // Built from flags and sink, so it has to be declared after them.
    DaemonLoop loop{flags, sink};
};

TEST_F(DaemonLoopTest, FunctionSwitchSendsChangesAndNeverAnUnreadableValue) {
    pass();
    EXPECT_EQ(sink.take(), Events{S(SW_TABLET_MODE, 0)});  // the first pass always reports
    pass();
    EXPECT_EQ(sink.take(), Events{});
    write_switch("1\n");
    pass();
    EXPECT_EQ(sink.take(), Events{S(SW_TABLET_MODE, 1)});

    std::remove(kSwitch);
    EXPECT_EQ(pass(), std::string("Cannot open file: ") + kSwitch + "\n");
    EXPECT_EQ(sink.take(), Events{});
    write_switch("1\n");
    pass();
    EXPECT_EQ(sink.take(), Events{S(SW_TABLET_MODE, 1)});  // the next readable value is sent again
    // A file that opens but holds no number counts as 0, here a change from 1; a missing file
    // sends nothing.
    write_switch("x");
    pass();
    EXPECT_EQ(sink.take(), Events{S(SW_TABLET_MODE, 0)});
}

TEST_F(DaemonLoopTest, TurboAndRotationFollowTheirFlagFiles) {
    pass();
    touch("/tmp/padbridged/turbo_a");
    touch("/tmp/padbridged/turbo_l2");
    touch("/tmp/padbridged/turbo_r");
    touch("/var/padbridged/rotate_270");
    // Messages come in the loop's own order, not in the order the files were created.
    EXPECT_EQ(pass(), "enable turbo: ZORVIK KEY L2\nenable turbo: ZORVIK KEY A\nenable turbo: ZORVIK KEY R\n");
    EXPECT_EQ(flags.turboLeft.load(), 0x02);
    // Both right-half flags are combined into one mask: 0x10 for A and 0x01 for R.
    EXPECT_EQ(flags.turboRight.load(), 0x11);
    EXPECT_TRUE(flags.rotate270.load());

    // Flags that have not changed print nothing.
    EXPECT_EQ(pass(), "");
    std::remove("/tmp/padbridged/turbo_a");
    std::remove("/var/padbridged/rotate_270");
    EXPECT_EQ(pass(), "disable turbo:ZORVIK KEY A\n");
    EXPECT_EQ(flags.turboRight.load(), 0x01);
    EXPECT_FALSE(flags.rotate270.load());
    // Left in place, these files would switch turbo on in a later test.
    std::remove("/tmp/padbridged/turbo_l2");
    std::remove("/tmp/padbridged/turbo_r");
}

// Passes are counted from the fixture's new loop, and the backlight is looked at once per kCheck
// passes. The first 2 * kCheck passes thus give two reads, and turning the backlight on has no
// effect until pass 3 * kCheck.
TEST_F(DaemonLoopTest, StaleSuspendFlagGoesAtTheFirstCheckThatFindsTheBacklightOn) {
    constexpr int kCheck = DaemonLoop::kSuspendCheckPasses;
    ASSERT_EQ(devsim::resetDisp(), 0);
    ASSERT_EQ(devsim::setDispBrightness(0), 0);
    touch(kSuspendFlag);
    // Two checks, each reading the backlight off: the flag stays.
    for (int i = 0; i < 2 * kCheck; ++i) EXPECT_EQ(pass(), "") << i;
    EXPECT_EQ(backlightReads(), 2u);
    EXPECT_TRUE(exists(kSuspendFlag));

    ASSERT_EQ(devsim::setDispBrightness(50), 0);
    // One pass short of the next check, so the flag must still be there.
    for (int i = 1; i < kCheck; ++i) EXPECT_EQ(pass(), "") << i;
    EXPECT_TRUE(exists(kSuspendFlag));  // not a check's pass
    EXPECT_EQ(pass(), "padbridged work around suspend for backlight\n");
    EXPECT_FALSE(exists(kSuspendFlag));
    EXPECT_EQ(backlightReads(), 3u);
    for (int i = 0; i < kCheck; ++i) EXPECT_EQ(pass(), "") << i;
    EXPECT_EQ(backlightReads(), 3u);  // no flag, no read
}
}  // namespace
