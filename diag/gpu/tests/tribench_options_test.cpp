// tribench's command line, run in the device without an X display: the
// option messages, the usage with the framebuffer's size, and every refusal
// that ends the run before EGL.
#include "devsim.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fb.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testing::MatchesRegex;

const char kTribench[] = "/usr/zorvik/bin/tribench";

// The path goes in as the first argument, and the usage text prints it back.
devsim::RunResult tribench(std::vector<std::string> args) {
    args.insert(args.begin(), kTribench);
    return devsim::runProgram(args);
}

// The texts are compared whole, so an option added to the program or a changed default needs the
// same change here. The size is a parameter because it follows the framebuffer.
std::string usage(int width, int height) {
    return std::string("Usage: ") + kTribench +
           "\n"
           "\t[--width n]         - Set the screen width (default " +
           std::to_string(width) +
           ")\n"
           "\t[--height n]        - Set the screen height (default " +
           std::to_string(height) +
           ")\n"
           "\t[--depth n]         - Set the screen depth (16 | 32) (default 32)\n"
           "\t[--box_width n]     - Set the box width (default 32)\n"
           "\t[--box_height n]    - Set the box height (default 32)\n"
           "\t[--tri_scale n]     - Set the triangle scale-factor (default 2)\n"
           "\t[--fsaa n]          - Set number of samples for anti-aliasing (0|4|16) (default 4)\n"
           "\t[--maxframe n]      - Quit after n frames (Endless by default)\n"
           "\t[--fpsevery n]      - Report FPS every n frames (default 10)\n"
           "\t[--quads]           - Draw scene using many quads instead of few tristrips (tristrips by default)\n"
           "\t[--vbo]             - Use VBO's for all data (client arrays by default)\n"
           "\t[--swaponly]        - Don't send any primitives - just swap (default draws primitives)\n"
           "\t[--fshader=x]       - Set fragmentshader to be used (default 0)\n"
           "\t[--vshader=x]       - Set vertexshader to be used (default 0)\n"
           "\t[--help]            - Show this help\n";
}

class TribenchOptions : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("DISPLAY");  // whatever the host has: this device has no X display
        // The last test changes the geometry, injects a fault and removes /dev/fb0; the other
        // tests expect 1280 x 720.
        ASSERT_EQ(devsim::resetFramebuffer(), 0);
    }
};

TEST_F(TribenchOptions, HelpUnknownAndMissingValues) {
    // An unknown argument shows the usage with status 0, like --help, while a missing value gives
    // status 1. Messages of the options before it come first, and a --help after an unknown
    // argument adds no second usage. --fshader takes its number after an equals sign, so the bare
    // word counts as unknown.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out, err;
    } cases[] = {
        {{"--help"}, 0, usage(1280, 720), ""},
        {{"--vbo", "--bogus", "--help"}, 0, "VBOs will be used!\nUnknown argument: --bogus\n" + usage(1280, 720), ""},
        {{"--fshader"}, 0, "Unknown argument: --fshader\n" + usage(1280, 720), ""},
        {{"--maxframe"}, 1, usage(1280, 720), ""},
        {{"--quads", "--tri_scale"}, 1, "Scene will be drawn as QUADS!\n" + usage(1280, 720), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        devsim::RunResult run = tribench(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST_F(TribenchOptions, WrongDepthOrSamplesShowTheUsage) {
    // The value -32 must be refused and not taken as 32. The usage goes to standard output, the
    // message to standard error.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--depth", "24"}, {"--fsaa", "2"}, {"--depth", "-32"}}) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        devsim::RunResult run = tribench(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, usage(1280, 720));
        EXPECT_THAT(run.err, MatchesRegex("line [0-9]+: wrong value for " + args[0] + "\n"));
    }
}

// Refusals of the box, the scale and the grid: before EGL is set up, on
// standard error, each naming its fault.
TEST_F(TribenchOptions, BoxScaleAndGridOutsideTheLimits) {
    // Negative sizes and scales arrive as 0, as the messages for -4 and -3 show. 256 x 257 is
    // 65792 vertices, just over the limit. Scale 0.5 would ask for 80 boxes of 32 units, 2560
    // against a width of 1280. 1e300 is finite as a double but too large for a float. `fault` is
    // used as a regular expression, hence the escaped plus sign.
    struct Case {
        std::vector<std::string> args;
        std::string fault;
    } cases[] = {
        {{"--box_width", "31"}, "box width 31 is not an even number from 2 to 256"},
        {{"--box_width", "258"}, "box width 258 is not an even number from 2 to 256"},
        {{"--box_width", "0"}, "box width 0 is not an even number from 2 to 256"},
        {{"--box_height", "-4"}, "box height 0 has no vertices"},
        {{"--box_width", "256", "--box_height", "257"}, "box of 256 x 257 vertices has more than 65536"},
        {{"--tri_scale", "0.5"}, "grid of boxes does not fit the 1280 x 720 viewport at scale 0.5"},
        {{"--tri_scale", "1e-30"}, "grid of boxes does not fit the 1280 x 720 viewport at scale 1e-30"},
        {{"--tri_scale", "0"}, "triangle scale 0 is not a finite number above 0"},
        {{"--tri_scale", "-3"}, "triangle scale 0 is not a finite number above 0"},
        {{"--tri_scale", "nan"}, "triangle scale nan is not a finite number above 0"},
        {{"--tri_scale", "inf"}, "triangle scale inf is not a finite number above 0"},
        {{"--tri_scale", "1e300"}, "triangle scale 1e\\+300 is not a finite number above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        devsim::RunResult run = tribench(c.args);
        EXPECT_EQ(run.status, 1);
        // Empty output also shows that the run ended before the line that announces EGL.
        EXPECT_EQ(run.out, "");
        EXPECT_THAT(run.err, MatchesRegex("line [0-9]+: " + c.fault + "\n"));
    }
    // The odd box width ends the run before EGL, so the output holds the option messages alone.
    // The interval of -5 is reported as 0.
    devsim::RunResult run = tribench({"--maxframe", "2", "--fpsevery", "-5", "--swaponly", "--box_width", "3"});
    EXPECT_EQ(run.out, "Quit after 2 frames\nFPS report every 0 frames\nTriangles will not be drawn!\n");
    EXPECT_EQ(run.status, 1);
}

TEST_F(TribenchOptions, WithoutAnXDisplayEglIsNotInitialized) {
    devsim::RunResult run = tribench({"--maxframe", "0"});
    EXPECT_EQ(run.status, 1);
    // Unlike the refusals above, an EGL error is printed on standard output, so standard error
    // stays empty.
    EXPECT_THAT(run.out, MatchesRegex("Quit after 0 frames\ninitializing EGL...\n"
                                      "line [0-9]+: eglGetError\\(\\) = 0x3001: not initialized\n"));
    EXPECT_EQ(run.err, "");
}

// The defaults follow the framebuffer; without one the console's panel.
TEST_F(TribenchOptions, DefaultSizeFromTheFramebuffer) {
    // Portrait, so that swapping width and height would show.
    ASSERT_EQ(devsim::setFramebufferGeometry(720, 1280, 1), 0);
    EXPECT_EQ(tribench({"--help"}).out, usage(720, 1280));

    // The message is expected twice because the size is read once for the defaults and again for
    // the usage. Both reads fall back to 1280 x 720.
    ASSERT_EQ(devsim::setDeviceFault("fb", FBIOGET_VSCREENINFO, EIO), 0);
    EXPECT_EQ(tribench({"--help"}).out,
              "Failed to get fb_var_screeninfo\nFailed to get fb_var_screeninfo\n" + usage(1280, 720));

    ASSERT_EQ(devsim::removePath("/dev/fb0"), 0);
    // The usage shows the default width even after --width 640. The unknown argument's message
    // falls between the two failed reads of the framebuffer.
    devsim::RunResult run = tribench({"--width", "640", "--bogus"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "Failed to open /dev/fb0\nUnknown argument: --bogus\nFailed to open /dev/fb0\n" + usage(1280, 720));
}

}  // namespace
