/*
 * Checks drawing, loading, scaling and shutdown on a real renderer by reading pixels back from the
 * screen. A suite-wide setup writes small one-colour pictures to a theme folder and to the
 * built-in one, so the colour that appears tells which file was opened. Most tests make a surface,
 * draw it over black and compare a pixel or the drawn area. The format and bilinear tests call
 * their functions directly and need no screen. The last test shuts the renderer down and starts it
 * again, to see which surfaces can still be drawn.
 */
#include "cache.h"
#include "screenwrapper.h"
#include "theme_path.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using uitest::inkBox;
using uitest::pixelAt;

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;

// A texture-backed surface of one colour.
ZorvikSurface* solidSurface(int w, int h, uint32_t argb) {
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(image, nullptr, argb);
    // The surface owns the image as well as the texture, so it can be drawn again after its
    // renderer is gone.
    return new SDL2ZorvikSurface(SDL_CreateTextureFromSurface(gRenderer, image), image);
}

// SDL_Rect has no comparison operator of its own.
bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// The renderer and the files are shared by the whole suite. Each test starts from a black screen.
class Screen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        uitest::startScreen();
        // "../res/" is the built-in theme, relative to the working folder.
        mkdir("/tmp/ui", 0755);
        // The results of these calls are not checked, so folders left by an earlier run don't stop
        // the tests.
        mkdir("/tmp/ui/run", 0755);
        mkdir("/tmp/ui/res", 0755);
        mkdir("/tmp/ui/res/skin", 0755);
        mkdir("/tmp/ui/theme", 0755);
        mkdir("/tmp/ui/theme/skin", 0755);
        mkdir("/tmp/ui/theme/abs", 0755);
        ASSERT_EQ(chdir("/tmp/ui/run"), 0);
        // The same name is red in the theme and green in the built-in folder, so a lookup in the
        // wrong order shows.
        uitest::writePng("/tmp/ui/theme/skin/both.png", 4, 4, 4, kRed);
        uitest::writePng("/tmp/ui/res/skin/both.png", 4, 4, 4, kGreen);
        uitest::writePng("/tmp/ui/res/skin/resonly.png", 4, 4, 4, kGreen);
        uitest::writePng("/tmp/ui/theme/abs/x.png", 4, 4, 4, kBlue);
    }
    void SetUp() override { uitest::clearScreen(kBlack); }
};

TEST_F(Screen, KeepsizeDrawsAtOwnSizeAndNullDestinationFillsTheTarget) {
    ZorvikSurface* surface = solidSurface(64, 32, kRed);
    SDL_Rect dst = {100, 50, 10, 10};
    ASSERT_EQ(surface->render(nullptr, &dst, true, nullptr), 0);
    EXPECT_TRUE(sameRect(inkBox({0, 0, 400, 300}, kBlack), SDL_Rect{100, 50, 64, 32}));
    EXPECT_EQ(dst.w, 10);  // the caller's rectangle is left alone

    // Without clearing, the 64 x 32 area drawn before would still count and hide the smaller one.
    uitest::clearScreen(kBlack);
    surface->render(nullptr, &dst, false, nullptr);
    EXPECT_TRUE(sameRect(inkBox({0, 0, 400, 300}, kBlack), SDL_Rect{100, 50, 10, 10}));

    // With no destination, keepsize has no effect and the picture fills the screen up to its last
    // pixel, (1279, 719) on 1280 x 720.
    surface->render(nullptr, nullptr, true, nullptr);
    EXPECT_EQ(pixelAt(0, 0), kRed);
    EXPECT_EQ(pixelAt(1279, 719), kRed);
    EXPECT_EQ(surface->getWidth(), 64);
    EXPECT_EQ(surface->getHeight(), 32);
    delete surface;
}

TEST_F(Screen, OffscreenTargetCollectsDrawingAndTheScreenStaysCurrent) {
    ZorvikSurface* target = CreateSurface(200, 100);
    ASSERT_NE(target, nullptr);
    ZorvikSurface* red = solidSurface(200, 100, kRed);
    ZorvikSurface* green = solidSurface(20, 20, kGreen);
    SetRenderTarget(target);
    red->render(nullptr, nullptr, false, nullptr);
    // Just the position counts, because keepsize puts in the picture's own 20 x 20.
    SDL_Rect at = {10, 10, 0, 0};
    green->render(nullptr, &at, true, "/tmp/ui/dump.bmp");
    // Each render() call sets the target back to the screen, even while sTargetTexture is still
    // set.
    EXPECT_EQ(SDL_GetRenderTarget(gRenderer), nullptr);
    EXPECT_EQ(pixelAt(15, 15), kBlack);  // nothing reached the screen
    // Needed before the target itself is drawn, or it would be copied into itself, and before it
    // is deleted below.
    SetRenderTarget(nullptr);

    SDL_Rect place = {300, 300, 0, 0};
    target->render(nullptr, &place, true, nullptr);
    // The target starts at (300, 300) and green at (10, 10) inside it, so green covers 310 to 329
    // both ways. (315, 315) lies in it, (300, 300) is still red, and (299, 299) is outside the
    // target.
    EXPECT_EQ(pixelAt(300, 300), kRed);
    EXPECT_EQ(pixelAt(315, 315), kGreen);
    EXPECT_EQ(pixelAt(299, 299), kBlack);
    EXPECT_EQ(access("/tmp/ui/dump.bmp", R_OK), 0);
    delete green;
    delete red;
    delete target;
}

TEST_F(Screen, SnapshotKeepsWhatWasShown) {
    uitest::clearScreen(kBlue);
    ZorvikSurface* shot = ScreenSnapshot();
    ASSERT_NE(shot, nullptr);
    // The screen is now green, so blue at the centre can come only from the snapshot.
    uitest::clearScreen(kGreen);
    shot->render(nullptr, nullptr, false, nullptr);
    EXPECT_EQ(pixelAt(640, 360), kBlue);
    EXPECT_EQ(shot->getWidth(), 1280);
    EXPECT_EQ(shot->getHeight(), 720);
    delete shot;
    EXPECT_EQ(ScreenUpdateAndFlip(), 0);
}

// Which colour a loaded picture shows (the theme's is red, the built-in
// one's green); 0 for no surface.
uint32_t colourOf(ZorvikSurface* surface) {
    if (!surface) return 0;
    uitest::clearScreen(kBlack);
    // A zero size will do because keepsize is set. The point read below, (1, 1), lies inside even
    // the 4 x 4 pictures.
    SDL_Rect at = {0, 0, 0, 0};
    surface->render(nullptr, &at, true, nullptr);
    // Takes over the surface, so callers must not use or delete it afterwards.
    delete surface;
    return pixelAt(1, 1);
}

TEST_F(Screen, LoadLooksInTheThemeThenInTheBuiltInTheme) {
    struct Case {
        const char* root;
        const char* name;
        uint32_t colour;
        const char* logged;  // the fallback line, or null when none
    };
    // Covers a hit in the theme, a fallback, a null root, an absolute name found under a root that
    // has no slash at its end, and a name found nowhere. The double slash in the logged text comes
    // from the log format, not from the path that is opened.
    const std::vector<Case> cases = {
        {"/tmp/ui/theme/", "skin/both.png", kRed, nullptr},
        {"/tmp/ui/theme/", "skin/resonly.png", kGreen,
         "/tmp/ui/theme//skin/resonly.png open fail, use ../res//skin/resonly.png\n"},
        {nullptr, "skin/both.png", kGreen, "(null)/skin/both.png open fail, use ../res//skin/both.png\n"},
        // An absolute name that is missing is tried under the root too.
        {"/tmp/ui/theme", "/abs/x.png", kBlue, nullptr},
        {"/tmp/ui/theme/", "skin/none.png", 0, "/tmp/ui/theme//skin/none.png open fail, use ../res//skin/none.png\n"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that its text holds just the lines of that case.
        uitest::LogCapture log;
        EXPECT_EQ(colourOf(LoadZorvikSurface(c.root, c.name)), c.colour) << c.name;
        EXPECT_EQ(log.text(), c.logged ? c.logged : "") << c.name;
    }
    SDL_Surface* image = open_image("/tmp/ui/theme/", "skin/both.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 4);
    SDL_FreeSurface(image);
}

TEST_F(Screen, SpecSizedConvertsOtherDepthsAndScales) {
    uitest::writePng("/tmp/ui/rgb.png", 100, 50, 3, kRed);
    uitest::LogCapture log;
    ZorvikSurface* thumb = LoadZorvikSurfaceSpecSized("/tmp/ui/rgb.png", 50, 25, nullptr, false);
    // The file loads with 3 bytes per pixel, so its pitch is 100 * 3 = 300. The scaler needs 4,
    // and the converted copy has a pitch of 400.
    EXPECT_EQ(log.text(), "thumb3bytes pixel 3\ncopy 100x50 300:3->100x50 400:4\n");
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->getWidth(), 50);
    EXPECT_EQ(thumb->getHeight(), 25);
    EXPECT_EQ(colourOf(thumb), kRed);
}

TEST_F(Screen, SpecSizedKeepsAPictureOfTheRightSizeAsLoaded) {
    uitest::writePng("/tmp/ui/exact.png", 50, 25, 4, kGreen);
    uitest::LogCapture log;
    ZorvikSurface* picture = LoadZorvikSurfaceSpecSized("/tmp/ui/exact.png", 50, 25, nullptr, false);
    // Scaling logs a line before anything else, so an empty log shows that it was passed over.
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(colourOf(picture), kGreen);
}

TEST_F(Screen, SpecSizedScalesRgbaPicturesWithTheirColoursRight) {
    uitest::writePng("/tmp/ui/rgba.png", 8, 8, 4, kBlue);  // loads as ABGR words
    // ABGR words go to the scaler without a conversion and depend on its swap. Without the swap,
    // blue would come out red.
    ZorvikSurface* picture = LoadZorvikSurfaceSpecSized("/tmp/ui/rgba.png", 16, 4, nullptr, false);
    EXPECT_EQ(picture->getWidth(), 16);
    EXPECT_EQ(colourOf(picture), kBlue);
}

TEST_F(Screen, SpecSizedFallsBackToTheThemesDefaultAndNeverReturnsNull) {
    // Set just for the one call that needs it, then cleared so that later tests don't find a theme
    // path.
    gThemePath = const_cast<char*>("/tmp/ui/theme/");
    ZorvikSurface* fallback = LoadZorvikSurfaceSpecSized("/tmp/ui/missing.png", 4, 4, "skin/both.png", true);
    gThemePath = nullptr;
    EXPECT_EQ(colourOf(fallback), kRed);

    // With opendefault false the default's name is ignored, although the file it names is there.
    ZorvikSurface* empty = LoadZorvikSurfaceSpecSized("/tmp/ui/missing.png", 4, 4, "skin/both.png", false);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getWidth(), 0);
    EXPECT_EQ(empty->getHeight(), 0);
    uitest::clearScreen(kBlack);
    // An empty picture has no texture, pixels or file, so render() fails and leaves the screen as
    // it was.
    EXPECT_NE(empty->render(nullptr, nullptr, false, nullptr), 0);
    EXPECT_EQ(pixelAt(0, 0), kBlack);
    delete empty;
}

TEST_F(Screen, SpecSizedOnAWorkerThreadGetsItsTextureOnTheUiThread) {
    uitest::writePng("/tmp/ui/worker.png", 10, 10, 4, kGreen);
    ZorvikSurface* picture = nullptr;
    // The worker is not the UI thread, so the picture comes back with scaled pixels and no
    // texture.
    std::thread worker([&] { picture = LoadZorvikSurfaceSpecSized("/tmp/ui/worker.png", 20, 20, nullptr, false); });
    // The join must come before picture is read, since the worker writes it.
    worker.join();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getWidth(), 20);
    // The first call on the UI thread that asks for the texture, which makes it from the pixels
    // and then frees them.
    EXPECT_EQ(picture->setAlpha(255), 0);
    EXPECT_EQ(colourOf(picture), kGreen);
}

// A GPU renderer gets every picture in one 32-bit format with alpha; the
// software renderer keeps what it takes and converts the rest by alpha.
TEST(TextureFormat, OneFormatOnAGpuAndTheTakenOnesInSoftware) {
    // Its flags stay 0, so with formats listed it counts as a GPU renderer.
    SDL_RendererInfo gpu = {};
    gpu.num_texture_formats = 4;
    const Uint32 gpuFormats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_RGB888,
                                 SDL_PIXELFORMAT_BGR888};
    std::copy(std::begin(gpuFormats), std::end(gpuFormats), gpu.texture_formats);
    SDL_RendererInfo software = gpu;
    software.flags = SDL_RENDERER_SOFTWARE;
    // No formats at all, which is what textureOf passes on when there is no renderer. The answer
    // is then 0, leave the image alone.
    SDL_RendererInfo none = {};
    // Want is the format to convert to, and 0 means no conversion. In software, RGBA8888 becomes
    // ARGB8888 because that is the first listed format with alpha.
    const struct {
        Uint32 image;
        const SDL_RendererInfo& renderer;
        Uint32 want;
    } cases[] = {
        {SDL_PIXELFORMAT_RGB24, gpu, SDL_PIXELFORMAT_ARGB8888},
        {SDL_PIXELFORMAT_RGB888, gpu, SDL_PIXELFORMAT_ARGB8888},
        {SDL_PIXELFORMAT_ABGR8888, gpu, 0},
        {SDL_PIXELFORMAT_ARGB8888, gpu, 0},
        {SDL_PIXELFORMAT_RGBA8888, gpu, SDL_PIXELFORMAT_ARGB8888},
        {SDL_PIXELFORMAT_RGB24, software, SDL_PIXELFORMAT_RGB888},
        {SDL_PIXELFORMAT_RGB888, software, 0},
        {SDL_PIXELFORMAT_RGBA8888, software, SDL_PIXELFORMAT_ARGB8888},
        {SDL_PIXELFORMAT_RGB24, none, 0},
    };
    for (const auto& c : cases) {
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, c.image);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(textureFormatFor(image, c.renderer), c.want)
            << SDL_GetPixelFormatName(c.image) << " on " << (c.renderer.flags ? "software" : "gpu");
        SDL_FreeSurface(image);
    }
}

TEST(Bilinear, CornerPixelStaysAndTheRestBlends) {
    // Two rows of two pixels: black and blue, then green and white. Going to 4 x 4, each step in
    // the output moves a quarter of a pixel in the source.
    const uint32_t src[4] = {0xFF000000, 0xFF0000FF, 0xFF00FF00, 0xFFFFFFFF};
    uint32_t dst[16] = {};
    EXPECT_EQ(resizeBilinear_cpu(src, dst, 2, 2, 4, 4, false), dst);
    // The first output pixel lies exactly on the first source pixel, so nothing is blended in.
    EXPECT_EQ(dst[0], src[0]);
    // x = 0.25 between black and blue: 255 * 0.25 truncated.
    EXPECT_EQ(dst[1], 0xFF00003Fu);
    // y = 0.25 between black and green.
    EXPECT_EQ(dst[4], 0xFF003F00u);
}

TEST(Bilinear, RgbSwapsRedAndBlue) {
    // Steps of a quarter are exact; other steps may truncate a channel to 254.
    const uint32_t src[4] = {kRed, kRed, kRed, kRed};
    uint32_t dst[16] = {};
    resizeBilinear_cpu(src, dst, 2, 2, 4, 4, true);
    // The source has one colour, so blending changes nothing and a difference can come only from
    // the swap.
    for (uint32_t pixel : dst) EXPECT_EQ(pixel, kBlue);
}

TEST(Bilinear, ZeroWidthWritesNothing) {
    const uint32_t src[4] = {kRed, kRed, kRed, kRed};
    // Four different marks, so that a write to the first or last place would show even if no
    // pixels were asked for.
    uint32_t dst[4] = {1, 2, 3, 4};
    resizeBilinear_cpu(src, dst, 2, 2, 0, 2, false);
    EXPECT_EQ(dst[0], 1u);
    EXPECT_EQ(dst[3], 4u);
}

TEST(Bilinear, SourcesOnePixelWideOrHighStayInside) {
    struct Case {
        int w, h, wd, hd;
    };
    // With one column or row there is no neighbour to blend with. The vectors have exactly w * h
    // pixels, so a colour taken from outside the source would be likely to spoil the green.
    for (const Case& c : {Case{1, 1, 3, 2}, Case{1, 3, 2, 4}, Case{3, 1, 4, 2}}) {
        std::vector<uint32_t> src(static_cast<size_t>(c.w * c.h), kGreen);
        std::vector<uint32_t> dst(static_cast<size_t>(c.wd * c.hd), 0);
        resizeBilinear_cpu(src.data(), dst.data(), c.w, c.h, c.wd, c.hd, false);
        for (uint32_t pixel : dst) EXPECT_EQ(pixel, kGreen) << c.w << "x" << c.h;
    }
}

TEST_F(Screen, ALoadedPictureIsScaledFromItsFile) {
    ZorvikSurface* loaded = LoadZorvikSurface("/tmp/ui/theme/", "skin/both.png");
    ASSERT_NE(loaded, nullptr);
    // The loaded picture kept no pixels, so they are read again from its file. 8 x 6 also shows
    // that the proportions needn't be kept.
    ZorvikSurface* scaled = ScaledZorvikSurface(loaded, 8, 6);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->getWidth(), 8);
    EXPECT_EQ(scaled->getHeight(), 6);
    EXPECT_EQ(colourOf(scaled), kRed);
    SDL_Texture* blank = SDL_CreateTexture(gRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 4, 4);
    // A texture alone isn't enough to scale from, so the call below gives null.
    ZorvikSurface* drawnOnly = SDL2ZorvikSurface::drawnOnly(blank, nullptr);  // no pixels, no file
    EXPECT_EQ(ScaledZorvikSurface(drawnOnly, 8, 6), nullptr);
    delete drawnOnly;
    delete loaded;
}

TEST_F(Screen, UninitReleasesTheCachesBeforeTheRenderer) {
    int released = 0;
    // The hook is a plain function pointer, so its lambda can't capture released. It reaches the
    // count through this static pointer.
    static int* counter = nullptr;
    counter = &released;
    addScreenReleaseHook([] { ++*counter; });
    // The caches own these two pictures, and ScreenUninit has to release them while the renderer
    // still exists.
    gIconCache.put("icon", solidSurface(4, 4, kRed));
    gTextSurfaceCache.put("text", solidSurface(4, 4, kRed));
    ZorvikSurface* kept = solidSurface(4, 4, kGreen);                              // keeps its image
    ZorvikSurface* target = CreateSurface(4, 4);                                   // a texture only
    ZorvikSurface* loaded = LoadZorvikSurface("/tmp/ui/theme/", "skin/both.png");  // keeps its file's name
    EXPECT_EQ(ScreenUninit(), 0);
    EXPECT_EQ(gRenderer, nullptr);
    EXPECT_EQ(gIconCache.size(), 0);
    EXPECT_EQ(gTextSurfaceCache.size(), 0);
    // One call for one registration. The hook list is then empty, so the hook doesn't run at a
    // later shutdown with a counter that points to a dead local.
    EXPECT_EQ(released, 1);
    delete target;  // its texture went with the renderer
    // The new renderer has a new generation number, which makes both remaining surfaces drop their
    // old textures.
    ASSERT_EQ(ScreenInit(1280, 720, 32), 0);
    EXPECT_EQ(colourOf(kept), kGreen);  // drawn again on the new renderer
    // Rebuilt from the file, while the one before came from the image it had kept.
    EXPECT_EQ(colourOf(loaded), kRed);
}

}  // namespace
