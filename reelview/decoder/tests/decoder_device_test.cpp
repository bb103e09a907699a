// The decoder client with the device's host and the decoder stand-in: the
// exact path as the decoder's one argument, killall from an argument
// vector, commands through the FIFO, the end of a video, a file that cannot
// be played, and no decoder left unreaped.
#include "decoder_files.h"
#include "devsim.h"
#include "reelview.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

const std::string kVideos = ZORVIK_TEST_VIDEOS;

class CountingHandler : public ReelviewHandler {
public:
    void onPlayComplete() override { ++completes; }
    void onSeekComplete() override {}
    std::atomic<int> completes{0};
};

std::vector<devsim::Call> decoderRecords(const std::string& kind) {
    std::vector<devsim::Call> out;
    for (const devsim::Call& r : devsim::deviceLog("vidrunner.log"))
        if (!r.empty() && r[0] == kind) out.push_back(r);
    return out;
}

// Children of this process that ended and were not collected.
int unreapedChildren() {
    int zombies = 0;
    DIR* proc = opendir("/proc");
    while (dirent* e = proc ? readdir(proc) : nullptr) {
        std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // "pid (name) state ppid ...": the name may hold blanks.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        long parent = 0;
        rest >> state >> parent;
        if (state == 'Z' && parent == getpid()) ++zombies;
    }
    if (proc) closedir(proc);
    return zombies;
}

// What the descriptors of a process point at.
std::set<std::string> openFiles(const std::string& pid) {
    std::set<std::string> targets;
    std::string folder = "/proc/" + pid + "/fd";
    DIR* fds = opendir(folder.c_str());
    while (dirent* e = fds ? readdir(fds) : nullptr) {
        char target[4096];
        ssize_t n = readlink((folder + "/" + e->d_name).c_str(), target, sizeof target - 1);
        if (n > 0) targets.insert(std::string(target, static_cast<size_t>(n)));
    }
    if (fds) closedir(fds);
    return targets;
}

class DecoderDevice : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(devsim::setKillallEndsProcesses(), 0);
        devsim::clearCalls();
        devsim::removePath(devsim::logDir() + "/vidrunner.log");
    }
    CountingHandler mHandler;
    Reelview mPlayer{&mHandler, systemDecoderHost()};
};

TEST_F(DecoderDevice, PlaysAVideoWhateverItsNameHolds) {
    std::string odd = "/mnt/SDCARD/v/it's \"odd\"; $HOME & `x` 1.mp4";
    ASSERT_EQ(devsim::writeFile(odd, devsim::readFile(kVideos + "/clip.mp4")), 0);
    // A descriptor of the player left open across exec by mistake.
    int stray = open("/mnt/SDCARD/stray", O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(stray, 0);
    mPlayer.setUrl(odd.c_str());
    ASSERT_EQ(mPlayer.prepare(), 0);
    close(stray);
    std::vector<devsim::Call> started = decoderRecords("start");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0][2], odd);
    EXPECT_EQ(devsim::callsOf("killall"), (std::vector<devsim::Call>{{"killall", "vidrunner"}}));
    EXPECT_EQ(openFiles(started[0][1]).count("/mnt/SDCARD/stray"), 0u) << "the decoder inherits no descriptor";
    EXPECT_EQ(openFiles(started[0][1]).count("/tmp/reelview/cmd"), 1u);

    mPlayer.setDisplayRect(650, 85, 610, 360);
    ASSERT_EQ(mPlayer.play(), 0);
    ASSERT_TRUE(devsim::waitFor([&] { return mPlayer.getPositionMS() > 0; }));
    EXPECT_EQ(mPlayer.getDurationMS(), 2000);
    EXPECT_EQ(mPlayer.getAudioTrackNum(), 1);
    EXPECT_EQ(mPlayer.pause(), 0);
    ASSERT_EQ(mPlayer.play(), 0);
    ASSERT_TRUE(devsim::waitFor([&] { return mHandler.completes == 1; }));
    std::vector<devsim::Call> commands = decoderRecords("command");
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0][1], "win 650 85 610 360");
    EXPECT_EQ(commands[1][1], "play");
    EXPECT_EQ(commands[2][1], "pause");
    EXPECT_EQ(commands[3][1], "play");

    // The decoder ended with its video: play says so, nothing is written and
    // the ended decoder was collected.
    ASSERT_TRUE(devsim::waitFor([] { return !systemDecoderHost().decoderRunning(); }));
    EXPECT_EQ(mPlayer.play(), -1);
    EXPECT_TRUE(devsim::waitFor([] { return unreapedChildren() == 0; }));
    EXPECT_EQ(mHandler.completes, 1);
}

TEST_F(DecoderDevice, StopEndsTheDecoderAndCommandsAreDroppedAtOnce) {
    mPlayer.setUrl((kVideos + "/seek.mp4").c_str());
    ASSERT_EQ(mPlayer.prepare(), 0);
    ASSERT_EQ(mPlayer.play(), 0);
    // A second video ends the first: one decoder at a time.
    mPlayer.setUrl((kVideos + "/clip.mkv").c_str());
    ASSERT_EQ(mPlayer.prepare(), 0);
    EXPECT_EQ(decoderRecords("ended").size(), 1u);
    ASSERT_TRUE(devsim::waitFor([&] { return mPlayer.getAudioTrackNum() == 2; }));
    mPlayer.switchAudio(1);
    ASSERT_TRUE(devsim::waitFor([&] { return mPlayer.getAudioTrack() == 1; }));

    EXPECT_EQ(mPlayer.stop(), 0);
    EXPECT_FALSE(systemDecoderHost().decoderRunning());
    auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(systemDecoderHost().writeCommand("play"), -1);
    EXPECT_EQ(errno, ENXIO) << "the FIFO has no reader";
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(500));
    EXPECT_EQ(mPlayer.play(), -1);
    EXPECT_TRUE(devsim::waitFor([] { return unreapedChildren() == 0; }));
}

TEST_F(DecoderDevice, AFileThatCannotBePlayedGivesItsReason) {
    mPlayer.setUrl((kVideos + "/damaged/text.mp4").c_str());
    EXPECT_EQ(mPlayer.prepare(), -1);
    std::string reason;
    ASSERT_TRUE(mPlayer.takeFailure(reason));
    EXPECT_EQ(reason, "Invalid data found when processing input");
    EXPECT_EQ(mPlayer.play(), -1);
    // A playable file right after it plays.
    mPlayer.setUrl((kVideos + "/clip.webm").c_str());
    EXPECT_EQ(mPlayer.prepare(), 0);
    EXPECT_FALSE(mPlayer.takeFailure(reason));
    EXPECT_EQ(mPlayer.play(), 0);
    mPlayer.stop();
}

}  // namespace
