// Pictures decoded on the batch's workers: each shows its own colour
// whatever its depth (a picture without alpha covers what lies below it,
// one with alpha blends), one missing from the theme comes from the
// built-in theme, and one missing from both is null with SDL's reason;
// the same for a batch made before the renderer.
#include "picture_batch.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kBlack = 0xFF000000;

// The colour at the picture's corner drawn over black.
uint32_t drawnColour(ZorvikSurface* picture) {
    uitest::clearScreen(kBlack);
    SDL_Rect at = {0, 0, 0, 0};
    picture->render(nullptr, &at, true, nullptr);
    return uitest::pixelAt(1, 1);
}

struct Case {
    const char* name;
    uint32_t colour;  // 0: none loads
};

const std::vector<Case> kCases = {
    {"skin/rgb.png", 0xFFFF0000},
    {"skin/rgba.png", 0xFF008000},
    {"skin/builtin.png", 0xFF0000FF},
    {"skin/none.png", 0},
};

std::vector<const char*> caseNames() {
    std::vector<const char*> names;
    for (const Case& c : kCases) names.push_back(c.name);
    return names;
}

class PictureBatchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        uitest::startScreen();
        for (const char* folder :
             {"/tmp/pb", "/tmp/pb/run", "/tmp/pb/res", "/tmp/pb/res/skin", "/tmp/pb/theme", "/tmp/pb/theme/skin"})
            mkdir(folder, 0755);
        // "../res/" is the built-in theme, relative to the working folder.
        ASSERT_EQ(chdir("/tmp/pb/run"), 0);
        uitest::writePng("/tmp/pb/theme/skin/rgb.png", 1280, 720, 3, 0xFFFF0000);
        uitest::writePng("/tmp/pb/theme/skin/rgba.png", 320, 320, 4, 0x8000FF00);
        uitest::writePng("/tmp/pb/res/skin/builtin.png", 48, 48, 4, 0xFF0000FF);
    }

    // Takes every case, in any order.
    static void expectEveryCase(PictureBatch& batch) {
        for (size_t i = kCases.size(); i-- > 0;) {
            SCOPED_TRACE(kCases[i].name);
            std::string error;
            ZorvikSurface* picture = batch.take(i, &error);
            if (kCases[i].colour == 0) {
                EXPECT_EQ(picture, nullptr);
                EXPECT_NE(error.find("none.png"), std::string::npos) << error;
                continue;
            }
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(error, "");
            const uint32_t colour = drawnColour(picture);
            // Blending may round the half-strong green by one.
            EXPECT_EQ(colour & 0xFFFF00FF, kCases[i].colour & 0xFFFF00FF);
            EXPECT_NEAR(static_cast<int>((colour >> 8) & 0xFF), static_cast<int>((kCases[i].colour >> 8) & 0xFF), 1);
            delete picture;
        }
    }
};

TEST_F(PictureBatchTest, EachPictureShowsItsColourAndAMissingOneIsNull) {
    PictureBatch batch("/tmp/pb/theme/", caseNames());
    expectEveryCase(batch);
}

TEST_F(PictureBatchTest, MadeBeforeTheRendererItsPicturesShowOnceItIsThere) {
    // The batch reads the renderer only to learn its formats.
    SDL_Renderer* renderer = std::exchange(gRenderer, nullptr);
    {
        // Dropped untaken, its workers waiting for the formats: they end.
        PictureBatch dropped("/tmp/pb/theme/", caseNames());
    }
    PictureBatch batch("/tmp/pb/theme/", caseNames());
    gRenderer = renderer;
    expectEveryCase(batch);
}

}  // namespace
