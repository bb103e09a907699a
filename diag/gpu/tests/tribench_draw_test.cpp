// tribench on the X display through the GPU window stand-in: the EGL set-up
// on Mesa, the pictures each shader pair draws (kept as screenshots), the
// frame and swap counts, and the refusals after EGL is up.
#include "devsim.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;
using testing::MatchesRegex;

const char kTribench[] = "/usr/zorvik/bin/tribench";
// Pixels are compared as 0xRRGGBB, the layout that near and isGrey take apart by shifts.
constexpr long kRed = 0xFF0000, kWhite = 0xFFFFFF;

// What one run left behind. The members keep their defaults if the program does not start, so a
// test checks shot.ok() or the number of windows before it reads further.
struct Shown {
    devsim::Screenshot shot;
    std::string out;
    std::vector<devsim::EglWindow> windows;
};

// Starts tribench, waits for a few frames on the screen, keeps the
// screenshot and ends the run.
Shown show(std::vector<std::string> args, const std::string& name) {
    Shown shown;
    args.insert(args.begin(), kTribench);
    devsim::Process run;
    if (run.start(args) != 0) return shown;
    const long pid = run.pid();
    // The first two swaps belong to the warm-up, so four mean that two counted frames were shown.
    // A program that ends early also ends the wait, and then no screenshot is taken.
    bool drawn = devsim::waitFor([&] { return devsim::eglSwapCount(pid) >= 4 || !run.running(); }, 120000, 20);
    if (drawn && run.running()) shown.shot = devsim::Screenshot::take(name);
    run.stop(SIGTERM);
    shown.out = run.out();
    // The list can hold windows of other processes, so the pid selects those of this run.
    for (const devsim::EglWindow& w : devsim::eglWindows())
        if (w.pid == pid) shown.windows.push_back(w);
    return shown;
}

// Box (j, k) of the default grid covers 62 x 62 pixels from (64 j, 64 k),
// counted from the lower left; 2 pixels of background lie between boxes.
bool inDefaultBox(int x, int y) {
    // Screenshot rows count from the top, GL's from the bottom: y = 719 becomes up = 0. This holds
    // for a 720-line picture only.
    int up = 719 - y;
    // A box is 32 units at 2 pixels a unit, hence the step of 64, but its outermost vertices are
    // 31 units apart, hence 62. Eleven rows end at 704, so the top 16 lines are background.
    return x / 64 < 20 && up / 64 < 11 && x % 64 < 62 && up % 64 < 62;
}

// Pixels that are not `box` inside a box or not `background` outside.
int misdrawn(const devsim::Screenshot& p, const std::function<bool(long)>& box, long background) {
    // A picture without pixels also gives 0, so the callers assert shot.ok() first.
    int wrong = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) wrong += inDefaultBox(x, y) ? !box(p.rgb(x, y)) : p.rgb(x, y) != background;
    return wrong;
}

bool near(long pixel, int r, int g, int b) {
    // The slack of 3 absorbs rounding and mediump precision: 0.3 * 255 is 76.5 and may be stored
    // as 76 or 77.
    auto close = [](long v, int want) { return v >= want - 3 && v <= want + 3; };
    return close(pixel >> 16 & 0xFF, r) && close(pixel >> 8 & 0xFF, g) && close(pixel & 0xFF, b);
}

// Brightness is not looked at, so black passes too; the lit test therefore probes two pixels of
// its own.
bool isGrey(long pixel) {
    int r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
    return r == g && g == b;
}

class TribenchDraw : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        // One test shrinks the framebuffer to 640 x 480; this puts the size back before the next.
        // A failed assertion here keeps the test body from running.
        ASSERT_EQ(devsim::resetFramebuffer(), 0);
    }
};

TEST_F(TribenchDraw, EglOnMesaAndTheGridOfWhiteBoxes) {
    // Box edges fall on whole pixels, so four samples blend nothing and both runs must give
    // exactly the same two colours.
    for (const char* samples : {"4", "0"}) {
        SCOPED_TRACE(samples);
        Shown shown = show({"--fsaa", samples}, std::string("tribench-boxes-fsaa") + samples);
        // MatchesRegex has to cover the whole output. How many reports appear before the run is
        // stopped depends on its speed, hence the starred FPS group at the end.
        EXPECT_THAT(shown.out, MatchesRegex("initializing EGL...\n\nEGL INFO\n"
                                            "Version: 1\\.[0-9]+ \\(1\\.[0-9]+\\)\nVendor: Mesa Project\n"
                                            "red OK: 8 \ngreen OK: 8 \nblue OK: 8 \nalpha OK: 8 \n"
                                            "fsaa OK: " +
                                            std::string(samples) +
                                            " \n"
                                            "Setting up vertex shader 0... Succesfully\n"
                                            "Setting up fragment shader 0... Succesfully\n"
                                            "(FPS: [0-9.]+\n)*"));
        ASSERT_EQ(shown.windows.size(), 1u);
        EXPECT_EQ(shown.windows[0].width, 1280);
        EXPECT_EQ(shown.windows[0].height, 720);
        ASSERT_TRUE(shown.shot.ok());
        EXPECT_EQ(misdrawn(
                      shown.shot, [](long p) { return p == kWhite; }, kRed),
                  0);
    }
}

TEST_F(TribenchDraw, EachShaderPairAndModeDrawsItsPicture) {
    // `box` judges the pixels inside the boxes; those outside must be red in each case. With
    // --swaponly the inside is red as well, so the whole screen has to show the clear colour.
    struct Case {
        std::vector<std::string> args;
        std::string name;
        std::function<bool(long)> box;
    } cases[] = {
        {{"--swaponly"}, "tribench-swaponly", [](long p) { return p == kRed; }},
        {{"--fshader=1"}, "tribench-purple", [](long p) { return near(p, 77, 0, 128); }},
        {{"--vbo"}, "tribench-vbo", [](long p) { return p == kWhite; }},
        {{"--vbo", "--quads"}, "tribench-vbo-quads", [](long p) { return p == kWhite; }},
        {{"--vshader=1", "--fshader=2"}, "tribench-lit", isGrey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shown shown = show(c.args, c.name);
        ASSERT_TRUE(shown.shot.ok());
        EXPECT_EQ(misdrawn(shown.shot, c.box, kRed), 0);
    }
    // The light comes from the upper right: the boxes there are lit, those at
    // the lower left face away from it.
    Shown lit = show({"--vshader=1", "--fshader=2"}, "tribench-lit");
    ASSERT_TRUE(lit.shot.ok());
    // The shader's N includes the box's translation, since its w is 1. This pixel is in box (19,
    // 10), whose origin lies at (0.9, 0.78) in clip space, and L is about (0.71, 0.71): 1.19 * 0.5
    // * 0.8 = 0.47, or about 121 of 255.
    EXPECT_GT(lit.shot.rgb(1250, 40) & 0xFF, 100);
    // Box (0, 0) has its origin at (-1, -1), so the dot product is negative and max() turns it
    // into black.
    EXPECT_EQ(lit.shot.rgb(20, 700), 0x000000);
}

TEST_F(TribenchDraw, WarmUpFramesCountNeitherAgainstTheLimitNorTheRate) {
    // Two warm-up swaps come on top of the limit: --maxframe 5 gives 7 swaps, and 0 still gives 2.
    // Reports are the limit divided by --fpsevery, 6 / 3 = 2, and an interval of 0 reports
    // nothing.
    struct Case {
        std::vector<std::string> args;
        int reports, swaps;
    } cases[] = {
        {{"--maxframe", "5", "--fpsevery", "1"}, 5, 7},
        {{"--maxframe", "0"}, 0, 2},
        {{"--maxframe", "6", "--fpsevery", "3", "--swaponly"}, 2, 8},
        {{"--maxframe", "3", "--fpsevery", "0", "--quads"}, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + std::to_string(c.swaps));
        std::vector<std::string> argv = c.args;
        argv.insert(argv.begin(), kTribench);
        devsim::Process run;
        ASSERT_EQ(run.start(argv), 0);
        const long pid = run.pid();
        EXPECT_EQ(run.wait(120000), 0);
        int reports = 0;
        // The newline ties a match to the start of a line, and searching on from at + 1 counts
        // each report once.
        for (size_t at = run.out().find("\nFPS: "); at != std::string::npos; at = run.out().find("\nFPS: ", at + 1))
            ++reports;
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(devsim::eglSwapCount(pid), c.swaps);
    }
}

TEST_F(TribenchDraw, RefusalsOnceEglIsUp) {
    // `out` is searched for within the output, so a closing $ pins it to the end, while `err` must
    // match in full. When both shader numbers are out of range, the fragment shader's is the one
    // reported.
    struct Case {
        std::vector<std::string> args;
        std::string out, err;
    } cases[] = {
        {{"--fshader=3"}, "Invalid fragment shader 3\n$", ""},
        {{"--vshader=-1"}, "Invalid vertex shader -1 \n$", ""},
        {{"--fshader=4", "--vshader=9"}, "Invalid fragment shader 4\n$", ""},
        {{"--fshader=2"},
         "Setting up fragment shader 2\\.\\.\\. Succesfully\nCritical Error: Unable to link program - reason:\n.+\n\n$",
         ""},
        {{"--fsaa", "16"}, "EGL INFO\n", "line [0-9]+: no matching config found\n"},
        {{"--depth", "16"}, "EGL INFO\n", "line [0-9]+: no matching config found\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        std::vector<std::string> argv = c.args;
        argv.insert(argv.begin(), kTribench);
        devsim::RunResult run = devsim::runProgram(argv);
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.out, testing::ContainsRegex(c.out));
        if (c.err.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_THAT(run.err, MatchesRegex(c.err));
        }
    }
}

// Without the stand-in the driver's null window reaches Mesa, which refuses
// it; with it the window takes the framebuffer's size.
TEST_F(TribenchDraw, NullWindowWithAndWithoutTheStandIn) {
    // The value is copied into a string because unsetenv may invalidate the pointer from getenv.
    // If it is not set, the test stops before changing the environment.
    const std::string standIn = std::getenv("DEVSIM_EGL_PRELOAD") ? std::getenv("DEVSIM_EGL_PRELOAD") : "";
    ASSERT_FALSE(standIn.empty());
    unsetenv("DEVSIM_EGL_PRELOAD");
    devsim::RunResult bare = devsim::runProgram({kTribench, "--maxframe", "0"});
    setenv("DEVSIM_EGL_PRELOAD", standIn.c_str(), 1);
    EXPECT_EQ(bare.status, 1);
    EXPECT_THAT(bare.out, HasSubstr("fsaa OK: 4 \n"));
    // The configuration is already chosen at this point; it is the window that fails.
    EXPECT_THAT(bare.out, testing::EndsWith(": eglGetError() = 0x300b: bad native window\n"));
    EXPECT_THAT(bare.out, testing::ContainsRegex("\nline [0-9]+: eglGetError"));

    // A size other than the default shows that the window follows the framebuffer and is not fixed
    // at 1280 x 720.
    ASSERT_EQ(devsim::setFramebufferGeometry(640, 480, 2), 0);
    Shown small = show({"--fsaa", "0"}, "tribench-640x480");
    ASSERT_EQ(small.windows.size(), 1u);
    EXPECT_EQ(small.windows[0].width, 640);
    EXPECT_EQ(small.windows[0].height, 480);
    ASSERT_TRUE(small.shot.ok());
    EXPECT_EQ(small.shot.rgb(10, 479 - 10), kWhite);  // the first box at the window's lower left
    EXPECT_EQ(small.shot.rgb(700, 100), 0x000000);    // beside the window: the bare screen
}

}  // namespace
