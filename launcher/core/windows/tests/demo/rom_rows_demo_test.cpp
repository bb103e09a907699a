// A ROM list page driven as a player drives it, on an X display: X opens
// the launch list, B closes it, A on an entry launches with that entry's
// script. The screenshots stay in the artifacts folder for a look.
#include "devsim.h"
#include "launch_recorder.h"
#include "shared_files.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Pixels of the picture in area that are near white: the texts.
int whitePixels(const std::string& picture, const SDL_Rect& area) {
    SDL_Surface* loaded = IMG_Load(picture.c_str());
    if (!loaded) return -1;
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    int found = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
        for (int x = area.x; x < area.x + area.w; ++x) {
            Uint32 p = static_cast<const Uint32*>(image->pixels)[y * image->pitch / 4 + x];
            if (((p >> 16) & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) > 0xC0 && (p & 0xFF) > 0xC0) ++found;
        }
    }
    SDL_FreeSurface(image);
    return found;
}

class RomRowsDemo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        for (const char* script : {"launch", "fast", "accurate", "shaders"})
            launchtest::writeRecorder(std::string("/mnt/SDCARD/Emus/FC/") + script + ".sh",
                                      std::string("/tmp/started-") + script);
        devsim::writeFile(kLaunchHandOff, "echo previous");
        // The X and GL libraries keep a few buffers until exit; in a
        // sanitizer build their leak report would be the demo's status.
        const char* asan = getenv("ASAN_OPTIONS");
        const std::string saved = asan ? asan : "";
        setenv("ASAN_OPTIONS", (saved + (saved.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
        const int started = mDemo.start({ROM_ROWS_DEMO_PATH});
        setenv("ASAN_OPTIONS", saved.c_str(), 1);
        ASSERT_EQ(started, 0);
        ASSERT_TRUE(devsim::waitForXWindow("^Main$"));
        waitShown("page 0");
    }
    void TearDown() override {
        if (mDemo.running()) mDemo.stop();
    }
    void waitShown(const std::string& state) {
        const std::string line = "shown " + state + "\n";
        ASSERT_TRUE(devsim::waitFor([&] { return seen(line) || !mDemo.running(); })) << mDemo.out() << mDemo.err();
        ASSERT_TRUE(seen(line)) << mDemo.out() << mDemo.err();
        mSeenUpTo = mDemo.out().find(line, mSeenUpTo) + line.size();
        SDL_Delay(150);  // a frame for the X server to show it
    }
    void key(const std::string& name) { ASSERT_EQ(devsim::sendXKeys({name}), 0); }

    devsim::Process mDemo;

private:
    bool seen(const std::string& line) { return mDemo.out().find(line, mSeenUpTo) != std::string::npos; }
    size_t mSeenUpTo = 0;
};

TEST_F(RomRowsDemo, TheLaunchListOfARomAndALaunchFromIt) {
    key("Down");
    waitShown("page 1");
    std::string page = devsim::screenshot("rom-rows-01-page");
    key("Shift_L");  // X
    waitShown("launch list 0");
    std::string list = devsim::screenshot("rom-rows-02-launch-list");
    // Three rows of 60 pixels in the middle: y 270 to 450, texts in the frame only.
    EXPECT_GT(whitePixels(list, SDL_Rect{338, 270, 604, 180}), 300);
    EXPECT_LT(whitePixels(list, SDL_Rect{338, 460, 604, 100}), whitePixels(page, SDL_Rect{338, 460, 604, 100}) + 1);
    key("Control_L");  // B closes it
    waitShown("page 1");
    key("Shift_L");
    waitShown("launch list 0");
    key("Down");
    waitShown("launch list 1");
    devsim::screenshot("rom-rows-03-second-entry");
    key("space");  // A: the second entry's script, with the ROM as its one argument
    ASSERT_TRUE(devsim::waitFor([&] { return !mDemo.running(); }));
    EXPECT_EQ(mDemo.wait(), 0) << mDemo.err();
    EXPECT_NE(mDemo.out().find("ended\n"), std::string::npos);
    launchtest::Started started = launchtest::runHandOff("/tmp/started-accurate");
    ASSERT_TRUE(started.ran) << devsim::readFile(kLaunchHandOff);
    EXPECT_EQ(started.args, (std::vector<std::string>{"/mnt/SDCARD/Roms/FC/Space \"Ace\".nes"}));
}

}  // namespace
