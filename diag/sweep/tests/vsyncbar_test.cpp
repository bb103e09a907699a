// vsyncbar in the device with a portrait X display (SDL 1.2's x11 driver):
// the frames of each second, the screen dump read by pixel (kept with a
// screenshot), the dump's safe replacement, the signals and the usage.
#include "devsim.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char kVsyncbar[] = "/usr/zorvik/bin/vsyncbar";
const char kTrigger[] = "/tmp/dump_screen";
const char kDump[] = "/tmp/screen2.bmp";

std::vector<int> rates(const std::string& out) {
    std::vector<int> found;
    size_t at = 0;
    while ((at = out.find("render fps ", at)) != std::string::npos) {
        found.push_back(std::atoi(out.c_str() + at + 11));
        ++at;
    }
    return found;
}

ino_t inodeOf(const char* path) {
    struct stat st;
    return lstat(path, &st) == 0 ? st.st_ino : 0;
}

// The white columns of a dump; -1 when it is not a 720 x 1280 black
// picture with one bar of whole white columns.
int barWidth(const devsim::Screenshot& p, int& left) {
    if (p.width() != 720 || p.height() != 1280) return -1;
    left = -1;
    int width = 0;
    for (int x = 0; x < p.width(); ++x) {
        long top = p.rgb(x, 0);
        if (top != 0 && top != 0xFFFFFF) return -1;
        for (int y = 1; y < p.height(); ++y)
            if (p.rgb(x, y) != top) return -1;
        if (top == 0) continue;
        if (left < 0) left = x;
        if (x != left + width) return -1;  // a second bar
        ++width;
    }
    return width;
}

class Vsyncbar : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        setenv("SDL_VIDEODRIVER", "x11", 1);  // never SDL 1.2's own choice
        devsim::removePath(kTrigger);
        devsim::removePath(kDump);
        ASSERT_EQ(mRun.start({kVsyncbar, "40"}), 0);
        ASSERT_TRUE(devsim::waitFor([&] { return !rates(mRun.out()).empty() || !mRun.running(); }));
    }
    void TearDown() override {
        if (mRun.running()) mRun.stop(SIGKILL);
    }
    // Creates the trigger and waits for it to be taken and the dump to be new.
    bool dump() {
        const ino_t before = inodeOf(kDump);
        devsim::writeFile(kTrigger, "");
        return devsim::waitFor(
            [&] { return !devsim::fileExists(kTrigger) && inodeOf(kDump) != 0 && inodeOf(kDump) != before; });
    }
    devsim::Process mRun;
};

TEST_F(Vsyncbar, FramesOfEachSecondAndTheEndBySignal) {
    ASSERT_TRUE(devsim::waitFor([&] { return rates(mRun.out()).size() >= 3; }));
    std::printf("frames a second under x11:");
    for (int rate : rates(mRun.out())) {
        EXPECT_GT(rate, 0);
        std::printf(" %d", rate);
    }
    std::printf("\n");
    devsim::screenshot("vsyncbar-screen");
    EXPECT_EQ(mRun.stop(SIGTERM), 0);
    EXPECT_THAT(mRun.out(), testing::EndsWith("\nreceived signal 15\n"));
    EXPECT_EQ(mRun.err(), "");
}

TEST_F(Vsyncbar, DumpIsTheBlackScreenWithOneWhiteBar) {
    // A bar near the right edge is cut or gone: dump until it is whole.
    int width = 0, left = -1;
    for (int tries = 0; tries < 10 && width != 20; ++tries) {
        ASSERT_TRUE(dump());
        devsim::Screenshot picture = devsim::Screenshot::load(kDump);
        width = barWidth(picture, left);
        ASSERT_GE(width, 0) << "not a black screen with one white bar";
        EXPECT_EQ(width, std::min(20, std::max(0, 720 - left))) << left;
    }
    EXPECT_EQ(width, 20);
    if (!devsim::artifactsDir().empty())
        devsim::writeFile(devsim::artifactsDir() + "/vsyncbar-screen2.bmp", devsim::readFile(kDump));
    // Again: a new picture replaces the old one.
    const ino_t first = inodeOf(kDump);
    ASSERT_TRUE(dump());
    EXPECT_NE(inodeOf(kDump), first);
    EXPECT_GE(barWidth(devsim::Screenshot::load(kDump), left), 0);
    EXPECT_EQ(mRun.stop(SIGINT), 0);
}

TEST_F(Vsyncbar, APlantedLinkIsReplacedNeverWrittenThrough) {
    devsim::writeFile("/tmp/victim", "keep");
    ASSERT_EQ(symlink("/tmp/victim", kDump), 0);
    ASSERT_TRUE(dump());
    struct stat st;
    ASSERT_EQ(lstat(kDump, &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(devsim::readFile("/tmp/victim"), "keep");
    EXPECT_EQ(devsim::readFile(kDump).compare(0, 2, "BM"), 0);
    // No temporary file is left beside it.
    devsim::RunResult left = devsim::runProgram({"/bin/sh", "-c", "ls /tmp | grep -c screen2"});
    EXPECT_EQ(left.out, "1\n");
    EXPECT_EQ(mRun.stop(SIGUSR1), 0);
}

TEST(VsyncbarStart, UsageAndNoUsableVideoDriver) {
    devsim::RunResult usage = devsim::runProgram({kVsyncbar});
    EXPECT_EQ(usage.status, 1);
    EXPECT_EQ(usage.err, std::string("Usage: ") + kVsyncbar + " speed\n");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const std::string display = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
    devsim::RunResult run = devsim::runProgram({kVsyncbar, "100"});
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, testing::MatchesRegex("Couldn't initialize SDL: .+\n"));
}

}  // namespace
