// The X display of --xvfb: a 1280 x 720 screen that takes keys from xdotool
// and gives screenshots into the artifacts folder.
#include "devsim.h"

#include <gtest/gtest.h>

namespace {

// Width and height from a PNG's header.
bool pngSize(const std::string& png, unsigned& w, unsigned& h) {
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return false;
    auto be32 = [&](size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24 |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 1])) << 16 |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 2])) << 8 |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 3]));
    };
    w = be32(16);
    h = be32(20);
    return true;
}

TEST(Display, ScreenOfTheConsoleSize) {
    ASSERT_TRUE(devsim::hasDisplay());
    devsim::RunResult geo = devsim::runProgram({"/usr/bin/xdotool", "getdisplaygeometry"});
    EXPECT_EQ(geo.out, "1280 720\n");
    EXPECT_EQ(devsim::displayPixel(10, 10), 0x000000);
}

TEST(Display, ScreenshotGoesToTheArtifacts) {
    ASSERT_FALSE(devsim::artifactsDir().empty());
    std::string path = devsim::screenshot("devsim-empty-display");
    ASSERT_EQ(path, devsim::artifactsDir() + "/devsim-empty-display.png");
    unsigned w = 0, h = 0;
    ASSERT_TRUE(pngSize(devsim::readFile(path), w, h));
    EXPECT_EQ(w, 1280u);
    EXPECT_EQ(h, 720u);
}

TEST(Display, KeysReachAClient) {
    devsim::Process xev;
    ASSERT_EQ(xev.start({"/usr/bin/xev", "-root", "-event", "keyboard"}), 0);
    // Keys sent before xev listens are lost: send until one arrives.
    bool seen = devsim::waitFor(
        [&] {
            devsim::sendXKeys({"Return"});
            return xev.out().find("keysym 0xff0d, Return") != std::string::npos;
        },
        20000, 200);
    EXPECT_TRUE(seen) << xev.out() << xev.err();
    xev.stop();
}

}  // namespace
