// Page backgrounds: the first page, the cross-fade and its timing, a
// change during a fade, the LEDs started with a change, pictures that do
// not load, and the busy animation's early return.
#include "page_background.h"
#include "scan_state.h"
#include "skin.h"
#include "theme_fixture.h"
#include "theme_path.h"
#include "ui_test_support.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

unsigned long sNow = 1000000;
unsigned long fakeClock() { return sNow; }

const char* const kRed = "/tmp/bg/red.png";
const char* const kBlue = "/tmp/bg/blue.png";
const char* const kGreen = "/tmp/bg/green.png";
const char* const kColumn = "/tmp/bg/column.png";  // black, one white column at x 640
const char* const kEdge = "/tmp/bg/edge.png";      // black, one white column at x 1279
const char* const kLedColour = "/sys/class/led_anim/effect_rgb_hex_lr";

struct Rgb {
    int r, g, b;
};
Rgb rgbAt(int x, int y) {
    uint32_t p = uitest::pixelAt(x, y);
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

void expectNear(Rgb got, Rgb want) {
    EXPECT_NEAR(got.r, want.r, 3);
    EXPECT_NEAR(got.g, want.g, 3);
    EXPECT_NEAR(got.b, want.b, 3);
}

// A line one pixel wide shows up any loss of detail: scaled down and up again, it would no longer
// be pure white at x.
void writeColumnPicture(const char* path, int x) {
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(image, nullptr, 0xFF000000);
    SDL_Rect column = {x, 0, 1, 720};
    SDL_FillRect(image, &column, 0xFFFFFFFF);
    IMG_SavePNG(image, path);
    SDL_FreeSurface(image);
}

// One frame at now + ms.
// An LED effect script in its own folder below /tmp/bg; its path.
std::string effectScript(const std::string& folder, const std::string& body) {
    std::string path = "/tmp/bg/" + folder + "/effect.sh";
    uitest::writeFile(path, body + "\n");
    return path;
}

// ms is the step since the last frame, so successive calls add up. The screen is cleared to black
// first, so a part the background leaves unpainted shows as black rather than as the last frame.
void frameAt(const char* name, unsigned long ms, const char* colour = "", const char* effect = "") {
    sNow += ms;
    uitest::clearScreen(0xFF000000);
    draw_back_internal(name, colour, effect);
}

// Brings name on screen and the fade to its end.
void settleOn(const char* name) {
    // The first frame starts the fade, the second lies 1000 ms on, past the 500 ms it lasts, and
    // the third draws the idle state.
    frameAt(name, 0);
    frameAt(name, 1000);
    frameAt(name, 1);
}

// The x is a marker: a file that still reads x after a frame was left alone by it.
void resetLedFiles() {
    for (const char* file :
         {"effect_rgb_hex_lr", "effect_lr", "effect_enable", "effect_cycles_lr", "effect_duration_lr"}) {
        uitest::writeFile(std::string("/sys/class/led_anim/") + file, "x");
    }
}

// The pictures are written once for the suite, the LED files before every test. The page
// background itself is not reset here, so it carries over from test to test, and a test that needs
// a known start calls settleOn first.
class Backgrounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startThemedScreen("/tmp/bg/app"));
        gBackgroundClock = fakeClock;
        uitest::writeFile("/tmp/bg/.keep", "");
        // At 64 x 36 this one has to be stretched twenty times each way to fill 1280 x 720; the
        // others already have the screen's size.
        uitest::writePng(kRed, 64, 36, 4, 0xFFFF0000);
        uitest::writePng(kBlue, 1280, 720, 3, 0xFF0000FF);
        uitest::writePng(kGreen, 1280, 720, 4, 0xFF00FF00);
        writeColumnPicture(kColumn, 640);
        writeColumnPicture(kEdge, 1279);
    }
    void SetUp() override { resetLedFiles(); }
};

// Has to run first: it checks the very first page, which starts neither effect nor colour, and
// once another test has painted a background that case is gone. GoogleTest runs tests in the order
// they are declared unless told to shuffle them.
TEST_F(Backgrounds, FirstPagePaintsQuietlyOverTheWholeScreen) {
    uitest::LogCapture log;
    frameAt(kRed, 0, "00FF00", effectScript("first", "touch /tmp/bg/first-effect").c_str());
    EXPECT_EQ(log.text().find("background"), std::string::npos) << log.text();
    expectNear(rgbAt(0, 0), {255, 0, 0});
    expectNear(rgbAt(1279, 719), {255, 0, 0});
    // A script might still be starting when the frame returns, so give it time to leave its file
    // before checking that there is none.
    SDL_Delay(200);
    EXPECT_NE(access("/tmp/bg/first-effect", F_OK), 0);
    EXPECT_EQ(uitest::readFile(kLedColour), "x");

    // A later, larger picture keeps its detail once it is the one shown.
    frameAt(kColumn, 0);
    frameAt(kColumn, 500);
    frameAt(kColumn, 100);
    // Had the new picture been kept at the red one's 64 x 36, the column would be smeared over
    // some 20 pixels: 640 would not be white nor 642 black.
    expectNear(rgbAt(640, 360), {255, 255, 255});
    expectNear(rgbAt(642, 360), {0, 0, 0});
}

TEST_F(Backgrounds, CrossFadeRisesWithTimeAndEndsAt500ms) {
    settleOn(kRed);
    uitest::LogCapture log;
    // Milliseconds into the fade and the level expected there, ms times 255 / 500 rounded down:
    // 250 gives 127.5 and so 127, 499 gives 254. Blue has that level and red the rest, so 127 and
    // 128 half way.
    const int levels[][2] = {{0, 0}, {100, 51}, {250, 127}, {499, 254}};
    const unsigned long start = sNow;
    for (const auto& level : levels) {
        sNow = start + level[0];
        frameAt(kBlue, 0);
        expectNear(rgbAt(300, 300), {255 - level[1], 0, level[1]});
    }
    EXPECT_NE(log.text().find("background start transform to /tmp/bg/blue.png, alpha=0, effect=, color=\n"),
              std::string::npos)
        << log.text();
    sNow = start + 500;
    frameAt(kBlue, 0);
    expectNear(rgbAt(300, 300), {0, 0, 255});
    frameAt(kBlue, 1);  // idle: the stored picture alone
    expectNear(rgbAt(300, 300), {0, 0, 255});
}

TEST_F(Backgrounds, ChangeDuringAFadeStartsFromWhatWasShown) {
    settleOn(kRed);
    frameAt(kBlue, 0);
    frameAt(kBlue, 250);
    uitest::LogCapture log;
    frameAt(kGreen, 0);
    EXPECT_NE(log.text().find("background transforming alpha 127, start new transform /tmp/bg/green.png, effect , "
                              "color \n"),
              std::string::npos)
        << log.text();
    expectNear(rgbAt(300, 300), {128, 0, 127});
    frameAt(kGreen, 250);
    // Green at level 127 leaves 128 of 255 of the old mix: red 128 x 128 / 255 is 64, blue 127 x
    // 128 / 255 is 63.
    expectNear(rgbAt(300, 300), {64, 127, 63});
}

TEST_F(Backgrounds, ChoosingABackgroundDrawsNothingAndStartsItsFade) {
    settleOn(kRed);
    uitest::clearScreen(0xFFFFFFFF);
    choosePageBackground(kBlue, "", "");
    expectNear(rgbAt(300, 300), {255, 255, 255});
    // Half the fade is over at this first drawn frame, which shows that it was timed from the
    // choice and not from the first drawing.
    frameAt(kBlue, 250);
    expectNear(rgbAt(300, 300), {128, 0, 127});
}

TEST_F(Backgrounds, TheSameNameWhileIdleOnlyDrawsTheStoredPicture) {
    settleOn(kBlue);
    uitest::LogCapture log;
    frameAt(kBlue, 5000);
    expectNear(rgbAt(300, 300), {0, 0, 255});
    EXPECT_EQ(log.text(), "");
}

TEST_F(Backgrounds, StatusBoxesArePaintedAgainFromThePictureShown) {
    const SDL_Rect box = {1223, 19, 33, 32};
    auto repaintOverWhite = [&] {
        uitest::clearScreen(0xFFFFFFFF);
        repaintPageBackground(box);
    };
    // A small picture, stretched over the screen: the box gets its part.
    settleOn(kRed);
    repaintOverWhite();
    expectNear(rgbAt(1230, 30), {255, 0, 0});
    expectNear(rgbAt(1222, 30), {255, 255, 255});
    expectNear(rgbAt(1230, 51), {255, 255, 255});
    // While a fade runs, the picture under it.
    frameAt(kBlue, 0);
    frameAt(kBlue, 250);
    repaintOverWhite();
    // Half way through the fade the screen itself would be 128, 0, 127; the box gets the plain red
    // below it.
    expectNear(rgbAt(1230, 30), {255, 0, 0});
    settleOn(kBlue);
    repaintOverWhite();
    expectNear(rgbAt(1230, 30), {0, 0, 255});

    // A box past the screen's edge gets the picture's own pixels, not its
    // part squeezed in.
    settleOn(kEdge);
    uitest::clearScreen(0xFF808080);
    // Only 24 of the 33 columns lie on the screen. Were those 24 stretched over the full width,
    // the white column would land past x 1279 and be lost.
    repaintPageBackground(SDL_Rect{1256, 19, 33, 32});
    expectNear(rgbAt(1279, 30), {255, 255, 255});
    expectNear(rgbAt(1278, 30), {0, 0, 0});
    expectNear(rgbAt(1255, 30), {128, 128, 128});
}

TEST_F(Backgrounds, AChangeStartsTheEffectOrElseTheColour) {
    settleOn(kRed);
    unlink("/tmp/bg/effect-ran");
    // The script of a folder whose name a shell would take for commands
    // runs, and nothing else does.
    std::string script =
        effectScript("Emu; touch /tmp/bg/semi $(touch /tmp/bg/sub) `touch /tmp/bg/tick`", "touch /tmp/bg/effect-ran");
    frameAt(kBlue, 0, "00FF00", script.c_str());
    // The script may finish after the frame returns, so look for its file for up to 3 seconds.
    for (int waited = 0; waited < 3000 && access("/tmp/bg/effect-ran", F_OK) != 0; waited += 20) SDL_Delay(20);
    EXPECT_EQ(access("/tmp/bg/effect-ran", F_OK), 0);
    for (const char* planted : {"/tmp/bg/semi", "/tmp/bg/sub", "/tmp/bg/tick"}) EXPECT_NE(access(planted, F_OK), 0);
    // The effect wins: the colour given with it is not written.
    EXPECT_EQ(uitest::readFile(kLedColour), "x");

    frameAt(kGreen, 0, "123456", "");
    EXPECT_EQ(uitest::readFile(kLedColour), "123456");
    EXPECT_EQ(uitest::readFile("/sys/class/led_anim/effect_enable"), "1");
    EXPECT_EQ(uitest::readFile("/sys/class/led_anim/effect_cycles_lr"), "1");
    EXPECT_EQ(uitest::readFile("/sys/class/led_anim/effect_duration_lr"), "500");
    EXPECT_EQ(uitest::readFile("/sys/class/led_anim/effect_lr"), "1");

    resetLedFiles();
    frameAt(kRed, 0, "", "");
    EXPECT_EQ(uitest::readFile(kLedColour), "x");
    EXPECT_EQ(uitest::readFile("/sys/class/led_anim/effect_lr"), "x");
}

TEST_F(Backgrounds, EmptyNameIsTheThemesOwnBackground) {
    settleOn(kRed);
    settleOn("");
    Rgb shown = rgbAt(300, 300);
    uitest::clearScreen(0xFF000000);
    background->render(nullptr, nullptr, false, nullptr);
    Rgb theme = rgbAt(300, 300);
    expectNear(shown, theme);
}

TEST_F(Backgrounds, APictureThatDoesNotLoadIsTriedOncePerThemeOrStorage) {
    settleOn(kRed);
    auto failures = [](const std::string& text) {
        int count = 0;
        for (size_t at = text.find("missing.png open fail"); at != std::string::npos;
             at = text.find("missing.png open fail", at + 1)) {
            ++count;
        }
        return count;
    };
    std::string framesLog, storageLog, themeLog;
    {
        uitest::LogCapture log;
        for (int i = 0; i < 5; ++i) frameAt("skin/missing.png", 100);
        framesLog = log.text();
    }
    {
        uitest::LogCapture log;
        forgetFailedBackgrounds();  // the storage changed
        frameAt("skin/missing.png", 100);
        frameAt("skin/missing.png", 100);
        storageLog = log.text();
    }
    char* saved = gThemePath;
    // Only the path changes here and no forget function is called, so the retry comes from the new
    // path alone. The old string is kept aside, not freed, because it is put back below.
    gThemePath = strdup("/tmp/bg/other-theme/");
    {
        uitest::LogCapture log;
        frameAt("skin/missing.png", 100);
        frameAt("skin/missing.png", 100);
        themeLog = log.text();
    }
    free(gThemePath);
    gThemePath = saved;
    EXPECT_EQ(failures(framesLog), 1) << framesLog;
    EXPECT_EQ(failures(storageLog), 1) << storageLog;
    EXPECT_EQ(failures(themeLog), 1) << themeLog;

    // Meanwhile the theme's own background stands in.
    Rgb shown = rgbAt(300, 300);
    uitest::clearScreen(0xFF000000);
    background->render(nullptr, nullptr, false, nullptr);
    expectNear(shown, rgbAt(300, 300));
}

TEST_F(Backgrounds, BusyAnimationReturnsAtOnceWhenNothingRuns) {
    sScanning = false;
    uitest::clearScreen(0xFF102030);
    drawprogress("Loading", SDL_Rect{610, 300, 70, 80}, false);
    // The point lies inside the rect given; its colour is still the one it was cleared to.
    EXPECT_EQ(uitest::pixelAt(640, 310) & 0xFFFFFF, 0x102030u);
}

}  // namespace
