// The loading screen over a page background, as a launch hook: the
// theme's own background, as a built-in system without one of its own
// shows it, and an emulator's.
#include "loading_screen.h"
#include "devsim.h"
#include "launch_handoff.h"
#include "page_background.h"
#include "screenwrapper.h"
#include "theme_fixture.h"
#include "ui_test_support.h"
#include "window_types.h"
#include "zorvik_event.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <string>

static_assert(kLaunchStarted == EVENT_QUIT_MAINUI, "a launch ends the main loop");

namespace {

const uint32_t kOwnBackground = 0xFF203040;  // an emulator's flat page

long rgbOf(const devsim::Rgba& c) { return c.r << 16 | c.g << 8 | c.b; }

TEST(LoadingScreen, TheWordInTheMiddleOfThePageBackground) {
    ASSERT_TRUE(uitest::startThemedScreen("/tmp/loading"));
    uitest::writePng("/tmp/loading/bg.png", 1280, 720, 3, kOwnBackground);
    const devsim::Screenshot theme = devsim::Screenshot::load("../res/skin/bg.png");
    ASSERT_TRUE(theme.ok());
    gLaunchHooks = LaunchHooks{showLoadingScreen, nullptr};
    devsim::writeFile("/mnt/SDCARD/Roms/FC/g.nes", "rom");
    const struct {
        const char* artifact;
        std::string background;
    } cases[] = {{"loading", ""}, {"loading-own-background", "/tmp/loading/bg.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.artifact);
        forgetPageBackgrounds();  // each case's background at once, not faded in
        ASSERT_EQ(defemu_loadrom_internal("g", "/mnt/SDCARD/Roms/FC/g.nes", "", MENU_FC, nullptr, c.background, "", ""),
                  kLaunchStarted);
        uitest::saveScreenArtifact(c.artifact);
        const devsim::Screenshot shot = devsim::Screenshot::load(devsim::artifactsDir() + "/" + c.artifact + ".png");
        ASSERT_TRUE(shot.ok());
        // Every page's background, or the emulator's own: corners and edges.
        const auto background = [&](int x, int y) {
            return c.background.empty() ? theme.pixel(x, y) : devsim::Rgba{0x20, 0x30, 0x40, 255};
        };
        for (const SDL_Point& p : {SDL_Point{5, 5}, SDL_Point{1274, 714}, SDL_Point{640, 700}}) {
            EXPECT_EQ(shot.rgb(p.x, p.y), rgbOf(background(p.x, p.y))) << p.x << "," << p.y;
        }
        const devsim::Area ink = shot.box({0, 70, 1280, 580}, [](const devsim::Rgba& p) { return p.r > 0xC0; });
        ASSERT_GT(ink.w, 60);
        EXPECT_NEAR(ink.x + ink.w / 2, 640, 4);
        EXPECT_NEAR(ink.y + ink.h / 2, 360, 8);
        EXPECT_GT(shot.textContrast(ink), 4.5);
    }
    gLaunchHooks = LaunchHooks{};
}

}  // namespace
