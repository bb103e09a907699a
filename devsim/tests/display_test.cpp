// The X display of --xvfb: a 1280 x 720 screen that takes keys from xdotool
// and gives screenshots into the artifacts folder.
#include "devsim.h"

#include <gtest/gtest.h>

namespace {

TEST(Display, ScreenOfTheConsoleSize) {
    ASSERT_TRUE(devsim::hasDisplay());
    devsim::RunResult geo = devsim::runProgram({"/usr/bin/xdotool", "getdisplaygeometry"});
    EXPECT_EQ(geo.out, "1280 720\n");
    EXPECT_EQ(devsim::displayPixel(10, 10), 0x000000);
}

TEST(Display, ScreenshotGoesToTheArtifacts) {
    ASSERT_FALSE(devsim::artifactsDir().empty());
    devsim::Screenshot shot = devsim::Screenshot::take("devsim-empty-display");
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.path(), devsim::artifactsDir() + "/devsim-empty-display.png");
    EXPECT_EQ(shot.width(), 1280);
    EXPECT_EQ(shot.height(), 720);
    EXPECT_EQ(shot.pixel(640, 360), (devsim::Rgba{0, 0, 0, 255}));
    EXPECT_EQ(shot.compare(devsim::Screenshot::take("devsim-empty-display-again")), 0);
}

// A wait for a picture that never shows ends in one that is not ok(), so
// that the check of it fails; the last picture taken stays for a look.
TEST(Display, AShotWaitedForInVainIsNotOk) {
    const auto centre = [](long rgb) { return [rgb](const devsim::Screenshot& s) { return s.rgb(640, 360) == rgb; }; };
    EXPECT_TRUE(devsim::shotWhen("devsim-shown-black", centre(0x000000)).ok());
    EXPECT_FALSE(devsim::shotWhen("devsim-never-white", centre(0xFFFFFF), 300).ok());
    EXPECT_TRUE(devsim::fileExists(devsim::artifactsDir() + "/devsim-never-white.png"));
}

// A picture file with alpha, read back pixel by pixel and compared.
TEST(Display, PicturesLoadAndCompare) {
    const std::string dir = devsim::logDir();
    auto make = [&](const std::string& name, const std::string& colour) {
        std::string path = dir + "/" + name + ".png";
        devsim::RunResult made = devsim::runProgram({"/usr/bin/convert", "-size", "4x2", "xc:" + colour, "-fill",
                                                     "#FF000080", "-draw", "point 3,1", "PNG32:" + path});
        EXPECT_EQ(made.status, 0) << made.err;
        return devsim::Screenshot::load(path);
    };
    devsim::Screenshot a = make("a", "#102030");
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a.width(), 4);
    EXPECT_EQ(a.height(), 2);
    EXPECT_EQ(a.pixel(0, 0), (devsim::Rgba{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ(a.pixel(4, 0), devsim::Rgba{});  // outside
    EXPECT_EQ(a.count({0, 0, 9, 9}, [](const devsim::Rgba& c) { return c.r == 0x10; }), 7);
    EXPECT_EQ(a.compare(make("same", "#102030")), 0);
    EXPECT_EQ(a.compare(make("near", "#122030"), 1), 7);
    EXPECT_EQ(a.compare(make("near2", "#122030"), 2), 0);
    EXPECT_EQ(a.compare(devsim::Screenshot::load(dir + "/missing.png")), -1);
    EXPECT_FALSE(devsim::Screenshot::load(dir + "/missing.png").ok());
}

// Contrast as the accessibility guidelines reckon it, and of a patch of
// "text" to the commonest colour round it.
TEST(Display, TextContrast) {
    EXPECT_NEAR(devsim::contrastRatio({255, 255, 255, 255}, {0, 0, 0, 255}), 21.0, 0.01);
    EXPECT_NEAR(devsim::contrastRatio({0, 0, 0, 255}, {255, 255, 255, 255}), 21.0, 0.01);
    EXPECT_NEAR(devsim::contrastRatio({0x77, 0x77, 0x77, 255}, {255, 255, 255, 255}), 4.48, 0.01);
    const std::string path = devsim::logDir() + "/text.png";
    // A grey line on red, with a softer pixel at its edge.
    devsim::RunResult made =
        devsim::runProgram({"/usr/bin/convert", "-size", "20x10", "xc:#D83A3A", "-fill", "#F0F0F0", "-draw",
                            "rectangle 2,4 12,5", "-fill", "#E09090", "-draw", "point 13,4", "PNG24:" + path});
    ASSERT_EQ(made.status, 0) << made.err;
    const devsim::Screenshot shot = devsim::Screenshot::load(path);
    EXPECT_EQ(shot.commonest({0, 0, 20, 10}), (devsim::Rgba{0xD8, 0x3A, 0x3A, 255}));
    EXPECT_NEAR(shot.textContrast({0, 0, 20, 10}),
                devsim::contrastRatio({0xF0, 0xF0, 0xF0, 255}, {0xD8, 0x3A, 0x3A, 255}), 0.001);
    EXPECT_DOUBLE_EQ(shot.textContrast({0, 0, 20, 3}), 1.0);  // no text there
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
