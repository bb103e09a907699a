// The composed screen: a program's 32-bit X window over the video layer,
// blended as the UI layer's alpha settings in the display driver say.
#include "devsim.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t kVideoBlue = 0x2040C0;

// The UI layer's record with the given alpha mode, as a program sets it.
std::vector<unsigned char> uiLayer(unsigned char alphaMode, unsigned char alphaValue) {
    std::vector<unsigned char> record = devsim::dispLayer(0, 1, 0);
    record[5] = alphaMode;
    record[6] = alphaValue;
    return record;
}

class ComposedScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        ASSERT_EQ(devsim::resetDisp(), 0);
        ASSERT_EQ(devsim::setVideoLayer(std::vector<uint32_t>(1280 * 720, kVideoBlue)), 0);
        std::string visual = devsim::argbVisualId();
        ASSERT_FALSE(visual.empty()) << "Xvfb offers a 32-bit visual";
        setenv("SDL_VIDEO_X11_VISUALID", visual.c_str(), 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        mWindow = SDL_CreateWindow("Main", 0, 0, 1280, 720, SDL_WINDOW_SHOWN);
        ASSERT_NE(mWindow, nullptr) << SDL_GetError();
        mRenderer = SDL_CreateRenderer(mWindow, -1, 0);
        ASSERT_NE(mRenderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (mRenderer) SDL_DestroyRenderer(mRenderer);
        if (mWindow) SDL_DestroyWindow(mWindow);
        SDL_Quit();
    }
    // Transparent but for an opaque red square and a white one of alpha 128,
    // written as they are (no blending in the window).
    void draw() {
        SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 0);
        SDL_RenderClear(mRenderer);
        SDL_Rect red = {100, 100, 200, 200}, white = {500, 100, 200, 200};
        SDL_SetRenderDrawColor(mRenderer, 255, 0, 0, 255);
        SDL_RenderFillRect(mRenderer, &red);
        SDL_SetRenderDrawColor(mRenderer, 255, 255, 255, 128);
        SDL_RenderFillRect(mRenderer, &white);
        SDL_RenderPresent(mRenderer);
    }
    devsim::ComposedScreen shotWhen(const std::string& name, long redPixel) {
        draw();
        return devsim::composedShotWhen(name, [&](const devsim::ComposedScreen& screen) {
            draw();  // again for the next shot, until the window shows it
            return screen.shot.rgb(200, 200) == redPixel;
        });
    }
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
};

TEST_F(ComposedScreen, FreshDisplayHidesTheVideo) {
    devsim::ComposedScreen shot = shotWhen("devsim-composed-opaque", 0xFF0000);
    ASSERT_TRUE(shot.shot.ok());
    EXPECT_EQ(shot.shot.path(), devsim::artifactsDir() + "/devsim-composed-opaque.png");
    EXPECT_EQ(shot.windowDepth, 32);
    EXPECT_FALSE(shot.pixelAlpha);
    EXPECT_EQ(shot.shot.rgb(900, 500), 0x000000) << "the window's transparent black, opaque";
}

TEST_F(ComposedScreen, PixelAlphaShowsTheVideoThrough) {
    ASSERT_EQ(devsim::setDispLayer(0, uiLayer(0, 255)), 0);
    devsim::ComposedScreen shot = shotWhen("devsim-composed-pixel-alpha", 0xFF0000);
    ASSERT_TRUE(shot.shot.ok());
    EXPECT_TRUE(shot.pixelAlpha);
    EXPECT_EQ(shot.shot.rgb(900, 500), static_cast<long>(kVideoBlue));
    EXPECT_EQ(shot.shot.rgb(200, 200), 0xFF0000);
    // The engine blends a pixel's colour over the video by the pixel's alpha.
    long half = shot.shot.rgb(600, 200);
    auto channel = [&](int shift) { return (half >> shift) & 0xFF; };
    auto expected = [](int video) { return (255 * 128 + video * 127 + 127) / 255; };
    EXPECT_NEAR(channel(16), expected(0x20), 1);
    EXPECT_NEAR(channel(8), expected(0x40), 1);
    EXPECT_NEAR(channel(0), expected(0xC0), 1);
}

TEST_F(ComposedScreen, GlobalAlphaBlendsTheWholeLayer) {
    ASSERT_EQ(devsim::setDispLayer(0, uiLayer(1, 0)), 0);
    devsim::ComposedScreen shot = shotWhen("devsim-composed-global-alpha", static_cast<long>(kVideoBlue));
    EXPECT_EQ(shot.shot.rgb(200, 200), static_cast<long>(kVideoBlue)) << "alpha 0: only the video";
}

}  // namespace
