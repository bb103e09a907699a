// The loading screen over a page background, as a launch hook.
#include "loading_screen.h"
#include "devsim.h"
#include "launch_handoff.h"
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

const uint32_t kBackground = 0xFF203040;

TEST(LoadingScreen, TheWordInTheMiddleOfThePageBackground) {
    ASSERT_TRUE(uitest::startThemedScreen("/tmp/loading"));
    uitest::writePng("/tmp/loading/bg.png", 1280, 720, 3, kBackground);
    gLaunchHooks = LaunchHooks{showLoadingScreen, nullptr};
    devsim::writeFile("/mnt/SDCARD/Roms/FC/g.nes", "rom");
    ASSERT_EQ(
        defemu_loadrom_internal("g", "/mnt/SDCARD/Roms/FC/g.nes", "", MENU_FC, nullptr, "/tmp/loading/bg.png", "", ""),
        kLaunchStarted);
    uitest::saveScreenArtifact("loading");
    EXPECT_EQ(uitest::pixelAt(5, 5) & 0xFFFFFF, kBackground & 0xFFFFFF);
    SDL_Rect ink = uitest::inkBox(SDL_Rect{0, 70, 1280, 580}, kBackground);
    ASSERT_GT(ink.w, 60);
    EXPECT_NEAR(ink.x + ink.w / 2, 640, 4);
    EXPECT_NEAR(ink.y + ink.h / 2, 360, 8);
    gLaunchHooks = LaunchHooks{};
}

}  // namespace
