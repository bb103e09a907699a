// The decoder stand-in in the simulated device, held to the player's
// contract: one argument, commands by line through the FIFO, the status
// and info files replaced whole, pictures in the "win" rectangle of the
// video layer, and a clear error for every file it cannot play.
#include "devsim.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Folder of the clips, set by the build. Names are appended after a "/", so it needs no slash of
// its own at the end.
const std::string kVideos = ZORVIK_TEST_VIDEOS;
// All three paths lie in the folder that SetUp removes, so no report or FIFO of one test is left
// for the next.
const char kCmd[] = "/tmp/reelview/cmd";
const char kStatus[] = "/tmp/reelview/status";
const char kInfo[] = "/tmp/reelview/info";

// Where the value of `key` begins in a report (written as the decoder
// writes it: "key": value); npos when it has none.
size_t valueAt(const std::string& report, const std::string& key) {
    // The 4 skips two quotes, the colon and one space: with "width" found at 0 the value begins at
    // 5 + 4 = 9. A report with other spacing after the colon counts as having no such key.
    size_t at = report.find("\"" + key + "\": ");
    return at == std::string::npos ? at : at + key.size() + 4;
}

// The number under `key`; LONG_MIN when it has none.
long number(const std::string& report, const std::string& key) {
    size_t at = valueAt(report, key);
    if (at == std::string::npos) return LONG_MIN;
    char* end = nullptr;
    long value = std::strtol(report.c_str() + at, &end, 10);
    // When strtol finds no digits it leaves `end` where it started. That tells a text value from a
    // true 0, and LONG_MIN keeps a ">=" wait waiting until there is a number.
    return end == report.c_str() + at ? LONG_MIN : value;
}

// The text under `key` (without escapes); "" when it has none.
std::string text(const std::string& report, const std::string& key) {
    size_t at = valueAt(report, key);
    if (at == std::string::npos || report[at] != '"') return "";
    // For "status": "paused" `at` is 10, the opening quote, and the closing one is at 17, so 17 -
    // 10 - 1 = 6 characters are taken.
    return report.substr(at + 1, report.find('"', at + 1) - at - 1);
}

// Reads the file anew on each call, so two calls within one condition may see two different
// reports.
std::string status() { return devsim::readFile(kStatus); }
std::string state() { return text(status(), "status"); }

// Writes one command as the player does: without blocking, dropped when
// no decoder reads the FIFO. errno of a failed open, else 0.
int command(const std::string& line) {
    // With O_NONBLOCK the open of a FIFO that has no reader fails at once with ENXIO instead of
    // waiting for one; the last test relies on that value.
    int fd = open(kCmd, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    std::string withEnd = line + "\n";
    ssize_t n = write(fd, withEnd.data(), withEnd.size());
    close(fd);
    // A full FIFO makes the write fail, which comes back as EIO rather than the write's own errno.
    return n == static_cast<ssize_t>(withEnd.size()) ? 0 : EIO;
}

// Log entries whose first field is `kind`, in the order written. Field 0 stays in place:
// "completed" holds pictures shown in [1], on time in [2] and skipped in [3]; "start" holds the
// process id in [1] and the file in [2].
std::vector<devsim::Call> records(const std::string& kind) {
    std::vector<devsim::Call> out;
    for (const devsim::Call& r : devsim::deviceLog("vidrunner.log"))
        if (!r.empty() && r[0] == kind) out.push_back(r);
    return out;
}

bool black(long pixel) { return pixel == 0; }
// The clips' border is white; scaled, it stays light.
bool light(long pixel) { return ((pixel >> 16) & 0xFF) > 200 && ((pixel >> 8) & 0xFF) > 200 && (pixel & 0xFF) > 200; }

// Fixture that gives each test empty reports, an empty log and a black layer. Tests that run a
// second decoder call SetUp again and use a Process of their own, since TearDown stops just
// mDecoder.
class Vidrunner : public ::testing::Test {
protected:
    void SetUp() override {
        // An old status file would satisfy the wait in start() before the new decoder has reported
        // anything.
        devsim::removePath("/tmp/reelview");
        // Tests count log entries exactly, so entries of an earlier run would spoil the counts.
        devsim::removePath(devsim::logDir() + "/vidrunner.log");
        devsim::clearVideoLayer();
    }
    void TearDown() override {
        // A failed ASSERT leaves the test early, possibly with the decoder still waiting for
        // commands.
        if (mDecoder.running()) mDecoder.stop();
    }
    // Starts the decoder on `file` and waits for its first report.
    void start(const std::string& file) {
        // A failing ASSERT returns from this helper alone; the test that called it goes on.
        ASSERT_EQ(mDecoder.start({"vidrunner", file}), 0);
        ASSERT_TRUE(devsim::waitFor([] { return !state().empty(); })) << file;
    }
    // Also resumes a paused clip. The state is read after the process has exited, so it is the
    // last report and needs no wait.
    void playToEnd(int timeoutMs = 20000) {
        ASSERT_EQ(command("play"), 0);
        EXPECT_EQ(mDecoder.wait(timeoutMs), 0);
        EXPECT_EQ(state(), "completed");
    }
    devsim::Process mDecoder;
};

TEST_F(Vidrunner, PlaysPausesAndEndsWithTheClipsClock) {
    start(kVideos + "/clip.mp4");
    EXPECT_EQ(state(), "prepared");
    std::string info = devsim::readFile(kInfo);
    EXPECT_EQ(number(info, "width"), 320);
    EXPECT_EQ(number(info, "height"), 240);
    EXPECT_EQ(number(info, "audiostreamcount"), 1);
    EXPECT_EQ(number(status(), "duration"), 2000);
    EXPECT_EQ(number(status(), "position"), 0);
    EXPECT_TRUE(black(devsim::videoLayerPixel(640, 360))) << "nothing shown before play";

    // Taken before "play" is sent, so the measured time covers the whole play and the pause.
    auto begin = std::chrono::steady_clock::now();
    ASSERT_EQ(command("play"), 0);
    ASSERT_TRUE(devsim::waitFor([] { return state() == "playing" && number(status(), "position") >= 500; }));
    // Full screen until the player says otherwise: the border at the corners.
    EXPECT_TRUE(light(devsim::videoLayerPixel(1, 1)));
    // The layer is 1280 by 720, so this is one pixel in from the lower right corner.
    EXPECT_TRUE(light(devsim::videoLayerPixel(1278, 718)));

    ASSERT_EQ(command("pause"), 0);
    ASSERT_TRUE(devsim::waitFor([] { return state() == "paused"; }));
    long held = number(status(), "position");
    std::vector<uint32_t> picture = devsim::videoLayer();
    // Long enough for about 18 pictures at 30 a second, so a clock that ran on would show in both
    // checks below.
    usleep(600 * 1000);
    EXPECT_EQ(number(status(), "position"), held);
    EXPECT_TRUE(devsim::videoLayer() == picture) << "the picture is held";

    playToEnd();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // 2.0 s of clip and 0.6 s of pause make 2.6 s; the bound leaves 0.2 s of slack.
    EXPECT_GE(seconds, 2.4) << "a 2 s clip with a 0.6 s pause";
    EXPECT_LT(seconds, 8.0);
    // The last of 60 pictures begins at about 1967 ms, so a position of 1900 means the end was
    // reached.
    EXPECT_GE(number(status(), "position"), 1900);
    EXPECT_TRUE(black(devsim::videoLayerPixel(640, 360))) << "the layer is cleared at the end";
    std::vector<devsim::Call> done = records("completed");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0][1], "60") << "every picture of 2 s at 30 a second shown";
}

TEST_F(Vidrunner, PictureFillsTheWindowRectangleOnly) {
    start(kVideos + "/clip.mp4");
    // x, y, width, height. It covers x from 650 to 1259 (650 + 610 - 1) and y from 85 to 444 (85 +
    // 360 - 1). The clip is 4:3 and this rectangle is not, so light corners show that the picture
    // is stretched to fill it.
    ASSERT_EQ(command("win 650 85 610 360"), 0);
    ASSERT_EQ(command("play"), 0);
    ASSERT_TRUE(devsim::waitFor([] { return number(status(), "position") >= 300; }));
    ASSERT_EQ(command("pause"), 0);
    ASSERT_TRUE(devsim::waitFor([] { return state() == "paused"; }));
    // The four corner pixels inside, then one pixel beyond the left, top, right and bottom edge,
    // to catch a rectangle that is off by one.
    struct Edge {
        int x, y;
        bool inside;
    } edges[] = {{650, 85, true},  {1259, 85, true}, {650, 444, true},   {1259, 444, true},
                 {649, 85, false}, {650, 84, false}, {1260, 444, false}, {1259, 445, false}};
    for (const Edge& e : edges) {
        long pixel = devsim::videoLayerPixel(e.x, e.y);
        EXPECT_EQ(light(pixel), e.inside) << e.x << "," << e.y << " " << std::hex << pixel;
    }
    // A new rectangle moves the held picture at once; the old place goes black.
    ASSERT_EQ(command("win 715 85 480 360"), 0);
    // x 651 lies in the old rectangle but left of the new one, which begins at 715. The picture is
    // paused, so nothing but the "win" command can turn this pixel black.
    ASSERT_TRUE(devsim::waitFor([] { return black(devsim::videoLayerPixel(651, 200)); }));
    EXPECT_TRUE(light(devsim::videoLayerPixel(715, 85)));
    EXPECT_TRUE(light(devsim::videoLayerPixel(1194, 444)));
    EXPECT_TRUE(black(devsim::videoLayerPixel(1195, 444)));
    std::vector<uint32_t> layer = devsim::videoLayer();
    long outside = 0;
    // Looks at each pixel outside x 715 to 1194 and y 85 to 444, so a remnant of the old picture
    // anywhere is found.
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x)
            if ((x < 715 || x >= 1195 || y < 85 || y >= 445) && layer[y * 1280 + x] != 0) ++outside;
    EXPECT_EQ(outside, 0);
}

TEST_F(Vidrunner, JumpsTenSecondsWithinTheClip) {
    start(kVideos + "/seek.mp4");
    EXPECT_EQ(number(status(), "duration"), 30000);
    ASSERT_EQ(command("rewind"), 0);
    // The position is 0 before and after this jump, so the log is what tells that the command was
    // taken.
    ASSERT_TRUE(devsim::waitFor([] { return records("command").size() == 1; }));
    EXPECT_EQ(number(status(), "position"), 0) << "no jump before the start";
    ASSERT_EQ(command("fastforward"), 0);
    // Exactly 10000, because the clock stands still before "play".
    ASSERT_TRUE(devsim::waitFor([] { return number(status(), "position") == 10000; }));
    EXPECT_EQ(state(), "prepared") << "a jump does not start the play";
    ASSERT_EQ(command("play"), 0);
    ASSERT_TRUE(devsim::waitFor([] { return number(status(), "position") >= 10500; }));
    ASSERT_EQ(command("pause"), 0);
    ASSERT_EQ(command("fastforward"), 0);
    // At least 10500 when paused, plus 10000 for the jump.
    ASSERT_TRUE(devsim::waitFor([] { return number(status(), "position") >= 20500; }));
    EXPECT_EQ(state(), "paused");
    ASSERT_EQ(command("rewind"), 0);
    ASSERT_TRUE(devsim::waitFor([] { return number(status(), "position") < 20000; }));
    long back = number(status(), "position");
    // From 20500 or a little more, ten seconds back gives 10500 or a little more; the range allows
    // 100 ms below and a second above.
    EXPECT_GE(back, 10400);
    EXPECT_LE(back, 11500);
    // Beyond the end: the clip is over.
    ASSERT_EQ(command("fastforward"), 0);
    // From 10400 to 11500 the first jump lands at 20400 to 21500, and the second would land at
    // 30400 or later, past the 30000 ms of the clip. The clip ends although it is paused.
    ASSERT_EQ(command("fastforward"), 0);
    EXPECT_EQ(mDecoder.wait(), 0);
    EXPECT_EQ(state(), "completed");
}

TEST_F(Vidrunner, ChoosesAnAudioTrackAndKeepsTheVolume) {
    start(kVideos + "/clip.mkv");
    EXPECT_EQ(number(devsim::readFile(kInfo), "audiostreamcount"), 2);
    EXPECT_EQ(number(status(), "audiotrack"), 0);
    ASSERT_EQ(command("audiotrack 1"), 0);
    ASSERT_EQ(command("volume 40"), 0);
    // Commands are handled in order, so once the volume shows, the track change sent before it has
    // been handled too.
    ASSERT_TRUE(devsim::waitFor([] { return number(status(), "volume") == 40; }));
    EXPECT_EQ(number(status(), "audiotrack"), 1);
    // Tracks count from 0, so with two of them 2 is the first number out of range.
    ASSERT_EQ(command("audiotrack 2"), 0);
    ASSERT_EQ(command("bogus words"), 0);
    ASSERT_TRUE(devsim::waitFor([] { return records("refused").size() == 2; }));
    EXPECT_EQ(number(status(), "audiotrack"), 1) << "no third track";
    playToEnd();
    // Read after the decoder has exited, when its stderr is complete.
    EXPECT_NE(mDecoder.err().find("command \"bogus words\" ignored: unknown command"), std::string::npos);
}

TEST_F(Vidrunner, EveryContainerPlaysToItsEnd) {
    for (const char* name :
         {"clip.mp4", "clip.mkv", "clip.avi", "clip.webm", "clip.ts", "clip.mpg", "clip.flv", "clip.mov"}) {
        // Clears the previous clip's log, so that exactly one "completed" entry is expected for
        // each name.
        SetUp();
        devsim::Process decoder;
        ASSERT_EQ(decoder.start({"vidrunner", kVideos + "/" + name}), 0);
        ASSERT_TRUE(devsim::waitFor([] { return state() == "prepared"; })) << name;
        ASSERT_EQ(command("play"), 0);
        EXPECT_EQ(decoder.wait(), 0) << name;
        EXPECT_EQ(state(), "completed") << name;
        std::vector<devsim::Call> done = records("completed");
        ASSERT_EQ(done.size(), 1u) << name;
        // Looser than the exact 60 asked of clip.mp4 in the first test: ten pictures may be
        // missing.
        EXPECT_GE(std::stol(done[0][1]), 50) << name;
    }
}

TEST_F(Vidrunner, FilesItCannotPlayGiveTheirReason) {
    // Both names end in .mp4, so the kind of file and not its name must be what refuses them.
    devsim::makeFolders("/mnt/SDCARD/folder.mp4");
    // Opening a FIFO for reading blocks while it has no writer, so a decoder that opened it before
    // looking at its type would hang here.
    mkfifo("/mnt/SDCARD/fifo.mp4", 0644);
    struct Case {
        std::string file, reason;
    } cases[] = {
        {kVideos + "/damaged/cut-after-header.mp4", "no picture could be decoded"},
        {kVideos + "/damaged/cut-before-index.mp4", "Invalid data found when processing input"},
        {kVideos + "/damaged/random.mp4", "Invalid data found when processing input"},
        {kVideos + "/damaged/text.mp4", "Invalid data found when processing input"},
        {kVideos + "/damaged/empty.mp4", "Invalid data found when processing input"},
        {kVideos + "/damaged/audio-only.mp4", "no video stream"},
        {"/mnt/SDCARD/missing.mp4", "No such file or directory"},
        {"/mnt/SDCARD/folder.mp4", "not a regular file"},
        {"/mnt/SDCARD/fifo.mp4", "not a regular file"},
    };
    for (const Case& c : cases) {
        devsim::RunResult r = devsim::runProgram({"vidrunner", c.file}, "", 20000);
        EXPECT_EQ(r.status, 1) << c.file;
        std::string line = "cannot play " + c.file + ": " + c.reason;
        // Compares the whole of stderr: a line printed by the decoding libraries would fail this,
        // which is why the decoder silences their log.
        EXPECT_EQ(r.err, "vidrunner: " + line + "\n");
        // The system log is written by another process, so the line may arrive after the decoder's
        // exit.
        EXPECT_TRUE(devsim::waitForSyslog(line)) << line;
        EXPECT_EQ(state(), "error") << c.file;
        EXPECT_EQ(text(status(), "error"), c.reason);
    }
}

TEST_F(Vidrunner, DamagedFilesPlayWhatTheyHold) {
    // Cut halfway: plays up to the cut, then ends as completed.
    start(kVideos + "/damaged/truncated.avi");
    playToEnd();
    std::vector<devsim::Call> done = records("completed");
    ASSERT_EQ(done.size(), 1u);
    long shown = std::stol(done[0][1]);
    // About 30 of the 60 pictures are expected; the wide range leaves room for where the cut
    // falls.
    EXPECT_GT(shown, 10);
    EXPECT_LT(shown, 50);

    // Drops the first clip's "completed" entry, so the count of one below belongs to the second
    // clip.
    SetUp();
    devsim::Process decoder;
    ASSERT_EQ(decoder.start({"vidrunner", kVideos + "/damaged/overwritten.mp4"}), 0);
    ASSERT_TRUE(devsim::waitFor([] { return state() == "prepared"; }));
    ASSERT_EQ(command("play"), 0);
    EXPECT_EQ(decoder.wait(), 0);
    EXPECT_EQ(state(), "completed");
    done = records("completed");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_GT(std::stol(done[0][3]), 0) << "damaged pictures skipped";
    EXPECT_GT(std::stol(done[0][1]), 20) << "the rest shown";
}

TEST_F(Vidrunner, CommandsArriveInOrderAndNoneIsLost) {
    // The name the player hands over, whatever it holds, is the one argument.
    std::string odd = "/mnt/SDCARD/v/it's \"odd\"; $HOME & `x`.mp4";
    ASSERT_EQ(devsim::writeFile(odd, devsim::readFile(kVideos + "/clip.mp4")), 0);
    start(odd);
    std::vector<devsim::Call> started = records("start");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0][2], odd);
    // Volumes run from 0 to 100 and start over: i = 101 sends 0 again. At most 11 bytes each, 300
    // commands are at most 3300 bytes, which a Linux FIFO holds even if the decoder has read none
    // yet.
    for (int i = 0; i < 300; ++i) ASSERT_EQ(command("volume " + std::to_string(i % 101)), 0) << i;
    ASSERT_TRUE(devsim::waitFor([] { return records("command").size() == 300; }));
    std::vector<devsim::Call> got = records("command");
    for (int i = 0; i < 300; ++i) EXPECT_EQ(got[i][1], "volume " + std::to_string(i % 101));

    // The signal sets a flag that the playback asks for, so main still clears the layer, logs
    // "ended" instead of "completed" and returns 0.
    EXPECT_EQ(mDecoder.stop(SIGTERM), 0) << "a signal ends it cleanly";
    EXPECT_EQ(records("ended").size(), 1u);
    // ENXIO rather than ENOENT also shows that the FIFO itself is still there after the decoder
    // has gone.
    EXPECT_EQ(command("play"), ENXIO) << "without a decoder the FIFO has no reader";
}

}  // namespace
