// fbsweep in the device with a portrait X display (SDL 1.2's x11 driver):
// the framebuffer cleared and panned, one frame per key release with the
// turned bar in its colour (kept as screenshots), the ends by Escape and by
// signals, and the failures of the framebuffer and of SDL.
#include "devsim.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fb.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using testing::MatchesRegex;

const char kFbsweep[] = "/usr/zorvik/bin/fbsweep";
const char kInitLine[] = "================= lcd_fb_init ===============\n";

struct Flip {
    int x = -1, y = -1, w = -1, h = -1;
};

std::vector<Flip> flips(const std::string& out) {
    std::vector<Flip> found;
    size_t at = 0;
    while ((at = out.find("sdl_flip ", at)) != std::string::npos) {
        Flip f;
        if (std::sscanf(out.c_str() + at, "sdl_flip %d,%d %dx%d", &f.x, &f.y, &f.w, &f.h) == 4) found.push_back(f);
        ++at;
    }
    return found;
}

// Fills the framebuffer's memory with white and pans to its second page,
// so that the clearing and the pan show.
void dirtyFramebuffer() {
    std::string white(devsim::readFile("/dev/fb0").size(), '\xff');
    devsim::writeFile("/dev/fb0", white, 0666);
    devsim::writeFile("/run/devsim/state/fb", "0 720\n", 0666);
}

class Fbsweep : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        setenv("SDL_VIDEODRIVER", "x11", 1);  // never SDL 1.2's own choice
        ASSERT_EQ(devsim::resetFramebuffer(), 0);
    }
    void TearDown() override {
        if (mRun.running()) mRun.stop(SIGKILL);
    }
    // Starts fbsweep and waits for its first frame.
    void start(const std::string& speed) {
        ASSERT_EQ(mRun.start({kFbsweep, speed}), 0);
        ASSERT_TRUE(waitForFlips(1));
    }
    bool waitForFlips(size_t count) {
        return devsim::waitFor([&] { return flips(mRun.out()).size() >= count || !mRun.running(); }) &&
               flips(mRun.out()).size() >= count;
    }
    // One key press and release: exactly one new frame.
    Flip nextFrame(const std::string& key = "space") {
        size_t before = flips(mRun.out()).size();
        EXPECT_EQ(devsim::sendXKeys({key}), 0);
        EXPECT_TRUE(waitForFlips(before + 1));
        std::vector<Flip> all = flips(mRun.out());
        return all.empty() ? Flip{} : all.back();
    }
    // Escape's release ends the program, with no frame after it.
    void endByEscape() {
        size_t drawn = flips(mRun.out()).size();
        EXPECT_EQ(devsim::sendXKeys({"Escape"}), 0);
        EXPECT_EQ(mRun.wait(), 0);
        EXPECT_EQ(flips(mRun.out()).size(), drawn);
    }
    devsim::Process mRun;
};

bool isColour(long p, int channel) {
    const int shift = 16 - 8 * channel;  // 0 red, 1 green, 2 blue
    return ((p >> shift) & 0xFF) >= 0xF0 && (p & ~(0xFFL << shift)) == 0;
}

TEST_F(Fbsweep, FramebufferClearedAndPannedToTheFirstPage) {
    dirtyFramebuffer();
    start("100");
    EXPECT_THAT(mRun.out(), testing::StartsWith(std::string(kInitLine) + "fb width:1280 height:720 bpp:32\n"));
    EXPECT_EQ(devsim::framebufferPans(), (std::vector<std::pair<int, int>>{{0, 0}}));
    for (auto [x, y] : {std::pair{0, 0}, {640, 360}, {1279, 719}}) EXPECT_EQ(devsim::framebufferPixel(x, y), 0u);
    EXPECT_EQ(devsim::framebufferPixel(0, 720), 0xFFFFFFFFu) << "only one page is mapped";
    endByEscape();
}

TEST_F(Fbsweep, OneFramePerKeyReleaseWithTheTurnedBar) {
    start("100");
    Flip frame = flips(mRun.out()).back();
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        if (n > 0) frame = nextFrame();
        EXPECT_EQ(frame.y, 0);
        EXPECT_EQ(frame.h, 720);
        ASSERT_GE(frame.x, 0);
        ASSERT_LT(frame.x, 1280);
        EXPECT_EQ(frame.w, std::min(20, 1280 - frame.x)) << "clipped to the canvas";
        devsim::Screenshot shot = devsim::Screenshot::take("fbsweep-frame-" + std::to_string(n));
        ASSERT_EQ(shot.width(), 720);
        ASSERT_EQ(shot.height(), 1280);
        // The canvas's column x is the screen's row x: a band across the
        // whole width, red, green, blue, red.
        int wrong = 0;
        for (int y = 0; y < 1280; ++y) {
            bool inBand = y >= frame.x && y < frame.x + frame.w;
            for (int x = 0; x < 720; x += 7) wrong += inBand ? !isColour(shot.rgb(x, y), n % 3) : shot.rgb(x, y) != 0;
        }
        EXPECT_EQ(wrong, 0);
    }
    // A key held down draws nothing until it is released.
    size_t drawn = flips(mRun.out()).size();
    ASSERT_EQ(devsim::runProgram({"/usr/bin/xdotool", "keydown", "a"}).status, 0);
    usleep(600000);
    EXPECT_EQ(flips(mRun.out()).size(), drawn);
    ASSERT_EQ(devsim::runProgram({"/usr/bin/xdotool", "keyup", "a"}).status, 0);
    EXPECT_TRUE(waitForFlips(drawn + 1));
    usleep(200000);
    EXPECT_EQ(flips(mRun.out()).size(), drawn + 1);
    endByEscape();
    EXPECT_EQ(mRun.err(), "");
}

// A signal ends the wait for a key at once; SIGSEGV ends the program by
// that signal after its line.
TEST_F(Fbsweep, SignalsEndTheWaitForAKey) {
    struct Case {
        int signal, status;
    } cases[] = {{SIGTERM, 0}, {SIGINT, 0}, {SIGUSR2, 0}, {SIGSEGV, 128 + SIGSEGV}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        start("40");
        EXPECT_EQ(mRun.stop(c.signal), c.status);
        EXPECT_THAT(mRun.out(), testing::EndsWith("\nreceived signal " + std::to_string(c.signal) + "\n"));
    }
}

TEST_F(Fbsweep, FramebufferFailures) {
    struct Case {
        const char* name;
        std::function<void()> fault;
        std::string out;
    } cases[] = {
        {"no framebuffer", [] { devsim::removePath("/dev/fb0"); }, "cat't open /dev/fb0 \n"},
        {"no screen information", [] { devsim::setDeviceFault("fb", FBIOGET_VSCREENINFO, EIO); },
         "cat't ioctl /dev/fb0 \n"},
        {"no fixed information", [] { devsim::setDeviceFault("fb", FBIOGET_FSCREENINFO, EIO); },
         "fb width:1280 height:720 bpp:32\ncat't ioctl /dev/fb0 \n"},
        {"a refused pan", [] { devsim::setDeviceFault("fb", FBIOPAN_DISPLAY, EINVAL); },
         "fb width:1280 height:720 bpp:32\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(devsim::resetFramebuffer(), 0);
        c.fault();
        devsim::RunResult run = devsim::runProgram({kFbsweep, "100"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, kInitLine + c.out + "FBIOPAN_DISPLAY fail\n");
        EXPECT_EQ(run.err, "");
    }
}

// The program keeps its own sizes whatever the framebuffer is; a smaller
// memory is mapped only as far as it goes.
TEST_F(Fbsweep, OtherFramebufferGeometries) {
    struct Case {
        int width, height, pages;
    } cases[] = {{640, 480, 1}, {720, 1280, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        ASSERT_EQ(devsim::setFramebufferGeometry(c.width, c.height, c.pages), 0);
        dirtyFramebuffer();
        start("100");
        EXPECT_THAT(mRun.out(), testing::HasSubstr("fb width:" + std::to_string(c.width) +
                                                   " height:" + std::to_string(c.height) + " bpp:32\n"));
        EXPECT_EQ(devsim::framebufferPixel(c.width - 1, c.height - 1), 0u);
        Flip frame = nextFrame();
        EXPECT_LT(frame.x, 1280);
        endByEscape();
    }
}

TEST_F(Fbsweep, UsageAndNoUsableVideoDriver) {
    devsim::RunResult usage = devsim::runProgram({kFbsweep});
    EXPECT_EQ(usage.status, 1);
    EXPECT_EQ(usage.out, "");
    EXPECT_EQ(usage.err, std::string("Usage: ") + kFbsweep + " speed\n");

    const std::string display = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
    devsim::RunResult run = devsim::runProgram({kFbsweep, "100"});
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, MatchesRegex("Couldn't initialize SDL: .+\n"));
}

}  // namespace
