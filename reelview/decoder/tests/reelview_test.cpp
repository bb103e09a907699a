// The decoder client against a recording host: what it starts, ends and
// writes, the end-of-video edge, the watch thread's cycles and its end, and
// the failures of a start.
#include "reelview.h"
#include "decoder_files.h"
#include "fake_decoder_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

using Calls = std::vector<std::string>;

// Far shorter than the default 500 ms, so that waiting for several watch cycles costs a test only
// milliseconds.
constexpr int kFastWatchMs = 5;

// The counters are atomic because the watch thread raises them while the test thread reads them.
class CountingHandler : public ReelviewHandler {
public:
    void onPlayComplete() override { ++completes; }
    void onSeekComplete() override { ++seeks; }
    std::atomic<int> completes{0}, seeks{0};
};

// Asks up to 2000 times with 2 ms pauses, so it gives up after four seconds or a little more. It
// stops at the first true, so a condition that uses something up, such as takeFailure, succeeds
// only once.
bool eventually(const std::function<bool()>& condition) {
    for (int i = 0; i < 2000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Waits until the watch thread has gone through a few more cycles.
void someCycles(FakeDecoderHost& host) {
    // A cycle makes two reads, status and info, and the host counts a read even when the report is
    // missing. Eight more reads therefore hold at least three whole cycles, even if the count
    // began between the two.
    long before = host.reads();
    eventually([&] { return host.reads() >= before + 8; });
}

class ReelviewTest : public ::testing::Test {
protected:
    FakeDecoderHost mHost;
    CountingHandler mHandler;
    // Declared last, so it is destroyed first: its watch thread is joined while the host and the
    // handler it uses still exist.
    std::unique_ptr<Reelview> mPlayer = std::make_unique<Reelview>(&mHandler, mHost, kFastWatchMs);
};

TEST_F(ReelviewTest, PrepareWithoutPathDoesNothing) {
    EXPECT_EQ(mPlayer->getUrl(), nullptr);
    EXPECT_EQ(mPlayer->prepare(), 0);
    EXPECT_TRUE(mHost.calls().empty());
    // Six watch periods, time enough for a running thread to show up in the read count.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(mHost.reads(), 0) << "no watch thread";
}

TEST_F(ReelviewTest, PrepareEndsTheOldDecoderAndStartsOneForThePath) {
    // Quotes, a semicolon, a dollar sign and an ampersand would all mean something to a shell; the
    // path must reach the host unchanged.
    const char* odd = "/mnt/SDCARD/v/it's \"odd\"; $HOME & x.mp4";
    mPlayer->setUrl(odd);
    testing::internal::CaptureStdout();
    EXPECT_EQ(mPlayer->prepare(), 0);
    // The old reports go after the old decoder has ended and before the new one starts: earlier,
    // the old one could write them again; later, the new one's first status could be lost. The
    // host only records the sleeps, so they take no time here.
    EXPECT_EQ(mHost.calls(), (Calls{"end", "sleep 200", "remove /tmp/reelview/status", "remove /tmp/reelview/info",
                                    std::string("start ") + odd, "sleep 1000"}));
    mHost.clearCalls();
    EXPECT_EQ(mPlayer->prepare(), 0);
    std::string log = testing::internal::GetCapturedStdout();
    // The second prepare repeats all six steps although a decoder is already running; only the
    // start of the watch thread is left out.
    EXPECT_EQ(mHost.calls().size(), 6u);
    size_t first = log.find("start watch thread\n");
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(log.find("start watch thread\n", first + 1), std::string::npos) << "started once";
    EXPECT_NE(log.find(std::string("exec cmd: vidrunner ") + odd + "\n"), std::string::npos);
    EXPECT_NE(log.find("killall vidrunner\n"), std::string::npos);
    EXPECT_STREQ(mPlayer->getUrl(), odd);

    mHost.clearCalls();
    EXPECT_EQ(mPlayer->stop(), 0);
    EXPECT_EQ(mHost.calls(), (Calls{"end", "sleep 200"}));
    EXPECT_STREQ(mPlayer->getUrl(), odd) << "stop keeps the path";
}

TEST_F(ReelviewTest, CommandsGoOutOnlyWhileTheDecoderRuns) {
    // Whether a command goes out depends on what the host says about the decoder, not on an
    // earlier prepare(). Without prepare() there is no watch thread either.
    mHost.setRunning(true);
    EXPECT_EQ(mPlayer->play(), 0);
    EXPECT_EQ(mPlayer->pause(), 0);
    mPlayer->fastForward();
    mPlayer->fastBackward();
    mPlayer->switchAudio(2);
    mPlayer->setVolume(7);
    mPlayer->setDisplayRect(650, 85, 610, 360);
    EXPECT_EQ(mHost.calls(), (Calls{"cmd play", "cmd pause", "cmd fastforward", "cmd rewind", "cmd audiotrack 2",
                                    "cmd volume 7", "cmd win 650 85 610 360"}));
    // Without a decoder nothing is written; play says so.
    mHost.clearCalls();
    mHost.setRunning(false);
    testing::internal::CaptureStdout();
    EXPECT_EQ(mPlayer->play(), -1);
    EXPECT_EQ(mPlayer->pause(), 0);
    mPlayer->fastForward();
    mPlayer->setDisplayRect(0, 0, 1280, 720);
    // The whole output is compared: setDisplayRect logs its command even though nothing is sent,
    // and fastForward logs nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "vidrunner not exist, can not play\nsetdisplayrect : win 0 0 1280 720\n");
    EXPECT_TRUE(mHost.calls().empty());
    // A decoder that does not read its FIFO: the command is dropped, play fails.
    mHost.setRunning(true);
    // ENXIO is what a non-blocking open for writing gives on a FIFO without a reader. The decoder
    // still counts as running here, so the failure comes from the write and its errno text must
    // reach the log.
    mHost.setWriteError(ENXIO);
    testing::internal::CaptureStdout();
    EXPECT_EQ(mPlayer->play(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "command play dropped: No such device or address\n");
    // What the decoder does not offer writes nothing.
    mHost.setWriteError(0);
    // The decoder runs and writes work again, so an empty call list shows that these methods send
    // nothing themselves.
    EXPECT_EQ(mPlayer->seekTo(10), -1);
    EXPECT_EQ(mPlayer->setPlaySpeed(2), -1);
    EXPECT_EQ(mPlayer->setRotation(1), -1);
    EXPECT_TRUE(mHost.calls().empty());
}

TEST_F(ReelviewTest, EndOfVideoIsNoticedOnceAtItsEdge) {
    // A notice needs a change from not complete to complete. In false, true, true, false, true
    // that happens at the second and the fifth report, hence 2.
    struct Case {
        std::vector<bool> completes;
        int notices;
    } cases[] = {{{true}, 1}, {{true, true}, 1}, {{false, true, true, false, true}, 2}, {{false, false}, 0}};
    for (const Case& c : cases) {
        CountingHandler handler;
        // A new player for each case, since the remembered state of the last report would
        // otherwise carry over into the next one.
        Reelview player(&handler, mHost, kFastWatchMs);
        // The test thread may call this directly because prepare() was not called: no watch thread
        // is using the same state.
        for (bool complete : c.completes) player.playNotifyer(complete, 30000, 100, 5, 1);
        EXPECT_EQ(handler.completes, c.notices) << c.completes.size();
    }
    // Without a handler the values are still kept.
    Reelview alone(nullptr, mHost, kFastWatchMs);
    // A complete report would normally lead to a notice, so this also covers the end of a video
    // with a null handler.
    EXPECT_EQ(alone.playNotifyer(true, 30000, 1200, 40, 1), 0);
    EXPECT_EQ(alone.infoNotifyer(320, 240, 2), 0);
    EXPECT_EQ(alone.getDurationMS(), 30000);
    EXPECT_EQ(alone.getPositionMS(), 1200);
    EXPECT_EQ(alone.getVolume(), 40);
    EXPECT_EQ(alone.getAudioTrack(), 1);
    EXPECT_EQ(alone.getAudioTrackNum(), 2);
    EXPECT_EQ(mHandler.seeks, 0);
}

TEST_F(ReelviewTest, WatchThreadFollowsTheReports) {
    mHost.setReport(kDecoderStatusFile, "{\"status\":\"playing\",\"duration\":30000,\"position\":1000}");
    mPlayer->setUrl("/mnt/SDCARD/a.mp4");
    mPlayer->prepare();
    // prepare() removed the report set above, so it has to be set again for the watch to find it.
    mHost.setReport(kDecoderStatusFile, "{\"status\":\"playing\",\"duration\":30000,\"position\":1000}");
    mHost.setReport(kDecoderInfoFile, "{\"width\":320,\"height\":240,\"audiostreamcount\":2}");
    // Status and info are read one after the other, so waiting for only one of them could leave
    // the other not yet delivered.
    ASSERT_TRUE(eventually([&] { return mPlayer->getPositionMS() == 1000 && mPlayer->getAudioTrackNum() == 2; }));
    // Without "position" the old one stays; a cut report gives nothing.
    mHost.setReport(kDecoderStatusFile, "{\"status\":\"playing\",\"volume\":60}");
    ASSERT_TRUE(eventually([&] { return mPlayer->getVolume() == 60; }));
    EXPECT_EQ(mPlayer->getPositionMS(), 1000);
    // The position stands well inside the 1023 bytes that are kept, so an unchanged 1000 shows
    // that a cut report is refused as a whole.
    mHost.setReport(kDecoderStatusFile, "{\"position\":5000,\"pad\":\"" + std::string(1100, 'x') + "\"}");
    someCycles(mHost);
    EXPECT_EQ(mPlayer->getPositionMS(), 1000) << "cut at 1023 bytes, no longer JSON";

    // "completed" in many cycles: one notice; a report without "status"
    // keeps the state; another end needs another state first.
    mHost.setReport(kDecoderStatusFile, "{\"status\":\"completed\",\"position\":29900}");
    ASSERT_TRUE(eventually([&] { return mHandler.completes == 1; }));
    someCycles(mHost);
    // The parsed values are kept between cycles, so without "status" the state is still complete
    // and no new edge arises.
    mHost.setReport(kDecoderStatusFile, "{\"position\":29950}");
    someCycles(mHost);
    EXPECT_EQ(mHandler.completes, 1);
    mHost.setReport(kDecoderStatusFile, "{\"status\":\"playing\"}");
    // The watch sees only the text present when it reads. Without this wait "playing" could be
    // overwritten unseen, and the second "completed" would bring no notice.
    someCycles(mHost);
    mHost.setReport(kDecoderStatusFile, "{\"status\":\"completed\"}");
    ASSERT_TRUE(eventually([&] { return mHandler.completes == 2; }));

    // Freed: the thread was joined, nothing reads any more.
    testing::internal::CaptureStdout();
    // This is the reset of the unique_ptr, which destroys the player, not Reelview::reset(), which
    // only stops the decoder. The destructor joins the thread, so its last line is already in the
    // captured output.
    mPlayer.reset();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "watch_thread quit\n");
    long reads = mHost.reads();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(mHost.reads(), reads);
}

// The UI thread reads each value whole and in the order the watch wrote
// them: a position never goes back, is never one that was not reported,
// and the last one reported is the one it ends up with.
TEST_F(ReelviewTest, UiThreadReadsWhileTheWatchWrites) {
    constexpr int kReports = 200;
    constexpr int kDuration = 30000;
    mPlayer->setUrl("/mnt/SDCARD/a.mp4");
    mPlayer->prepare();
    std::atomic<bool> done{false};
    std::thread feeder([&] {
        for (int i = 0; i < kReports; ++i) {
            // Even numbers report "playing" and odd ones "completed", so the end-of-video edge
            // comes up again and again. The last report, 199, is a completed one.
            mHost.setReport(kDecoderStatusFile, "{\"status\":\"" + std::string(i % 2 ? "completed" : "playing") +
                                                    "\",\"duration\":" + std::to_string(kDuration) +
                                                    ",\"position\":" + std::to_string(i) + "}");
            // Reports change faster than the 5 ms watch reads them, so many are never seen. The
            // test therefore checks order and range, not that every position appears.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        done = true;
    });
    // Deviations are counted and checked once at the end, as the loop below may read a great many
    // times.
    int last = 0, wentBack = 0, outside = 0, wrongDuration = 0;
    const auto read = [&] {
        const int position = mPlayer->getPositionMS();
        const int duration = mPlayer->getDurationMS();
        if (position < last) ++wentBack;
        if (position < 0 || position >= kReports) ++outside;
        // Until the first report is delivered the duration is still 0, so that value is allowed
        // besides the reported one.
        if (duration != 0 && duration != kDuration) ++wrongDuration;
        last = position;
    };
    while (!done) read();
    feeder.join();
    // The last report stays in the host, so the watch must come to 199 in the end. Reading through
    // the same lambda keeps the other checks going during the wait.
    const bool settled = eventually([&] {
        read();
        return last == kReports - 1;
    });
    EXPECT_TRUE(settled) << "last seen " << last;
    EXPECT_EQ(wentBack, 0);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(wrongDuration, 0);
    EXPECT_GT(mHandler.completes, 0);
}

TEST_F(ReelviewTest, AStartThatFailsIsToldOnce) {
    // starts false makes the host refuse the start; runs false means the decoder is gone right
    // after it. An error text in the status wins over the decoder being gone, and an error without
    // text gets a general reason.
    struct Case {
        bool starts, runs;
        std::string status, reason;
    } cases[] = {
        {true, false, "", "vidrunner ended right after its start"},
        {true, false, "{\"status\":\"error\",\"error\":\"no video stream\"}", "no video stream"},
        {true, true, "{\"status\":\"error\"}", "the decoder reported an error"},
        {false, false, "", "cannot start vidrunner"},
    };
    mPlayer->setUrl("/mnt/SDCARD/bad.mp4");
    for (const Case& c : cases) {
        mHost.setStart(c.starts, c.runs, c.status);
        EXPECT_EQ(mPlayer->prepare(), -1) << c.reason;
        // Lets the watch thread read the same error status as well, which must not add a second
        // failure to the one prepare() found.
        someCycles(mHost);
        std::string reason;
        EXPECT_TRUE(mPlayer->takeFailure(reason));
        EXPECT_EQ(reason, c.reason);
        EXPECT_FALSE(mPlayer->takeFailure(reason)) << "once, also with the error still in the status";
    }
    // A decoder that is gone because its video is over did not fail.
    mHost.setStart(true, false, "{\"status\":\"completed\"}");
    // Not running after the start is the same as in the first case; the "completed" status alone
    // turns it into a success.
    EXPECT_EQ(mPlayer->prepare(), 0);
    // An error reported later, while the decoder runs, reaches the UI once.
    mHost.setStart(true, true, "{\"status\":\"prepared\"}");
    EXPECT_EQ(mPlayer->prepare(), 0);
    std::string reason;
    EXPECT_FALSE(mPlayer->takeFailure(reason));
    mHost.setReport(kDecoderStatusFile, "{\"status\":\"error\",\"error\":\"decoder crashed\"}");
    // The condition takes the failure itself, so the wait ends with the single true answer and the
    // reason already filled in.
    ASSERT_TRUE(eventually([&] { return mPlayer->takeFailure(reason); }));
    EXPECT_EQ(reason, "decoder crashed");
    someCycles(mHost);
    EXPECT_FALSE(mPlayer->takeFailure(reason));
    // The next start forgets it.
    EXPECT_EQ(mPlayer->prepare(), 0);
    // The new start removed the error report, and with the new generation the watch drops the
    // failed state it had kept.
    EXPECT_FALSE(mPlayer->takeFailure(reason));
}

}  // namespace
