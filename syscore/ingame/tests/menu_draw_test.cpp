// Drawing primitives: where a text lands, that it is opaque, and where
// fonts and pictures are found.
#include "menu_draw.h"
#include "devsim.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Draws text into an off-screen canvas and judges the result by its pixels, then checks file
// lookup by what gets opened and what is printed. The fixture gives each drawing test a fresh
// black canvas and a font, and inkBox turns whatever was drawn into a rectangle that can be
// compared with the text's measured size. Placement is tested on plain numbers, without a canvas.
// The lookup test builds its own folders and starts and stops the font library itself.
const char* kResources = "/usr/zorvik/res/";

class MenuDraw : public testing::Test {
protected:
    // The font library must be running before a font is opened. A failed assertion leaves this
    // method early but TearDown still runs, which is why the font is checked for null there.
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        font = open_font(nullptr, kResources, "regular.ttf", 32);
        ASSERT_NE(font, nullptr);
        // These masks put alpha in the top byte and blue in the lowest, and the pixel checks below
        // depend on that layout.
        canvas = SDL_CreateRGBSurface(0, 400, 200, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
        ASSERT_NE(canvas, nullptr);
        SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 255));
    }
    void TearDown() override {
        SDL_FreeSurface(canvas);
        // The font has to be closed while the font library is still running, so this comes before
        // TTF_Quit.
        if (font) TTF_CloseFont(font);
        TTF_Quit();
    }
    // The bounding box of every pixel that is no longer black.
    SDL_Rect inkBox() const {
        // The limits start inside out so that the first coloured pixel sets all four. On an
        // untouched canvas they stay that way and the width becomes -1 - 400 + 1 = -400, which the
        // test for empty drawing looks for.
        int minX = canvas->w, minY = canvas->h, maxX = -1, maxY = -1;
        for (int y = 0; y < canvas->h; ++y)
            for (int x = 0; x < canvas->w; ++x)
                if (pixel(x, y) & 0x00FFFFFF) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        return {minX, minY, maxX - minX + 1, maxY - minY + 1};
    }
    // The pitch counts bytes per row, so it is divided by 4 to step in 32-bit pixels.
    Uint32 pixel(int x, int y) const { return static_cast<const Uint32*>(canvas->pixels)[y * canvas->pitch / 4 + x]; }
    TTF_Font* font = nullptr;
    SDL_Surface* canvas = nullptr;
};

TEST(TextPlacement, AlignmentsPlaceTheTextBox) {
    struct Case {
        SDL_Rect rect;
        int w, h, alignment;
        SDL_Point at;
    } cases[] = {
        {{10, 20, 107, 60}, 100, 40, 1, {13, 30}},   // odd difference truncates
        {{10, 20, 93, 60}, 100, 40, 1, {7, 30}},     // wider than the rectangle: -7 / 2 = -3
        {{10, 20, 0, 0}, 100, 40, 0, {10, 20}},      // size ignored
        {{10, 20, 300, 60}, 100, 40, 2, {210, 20}},  // right edge, top
        {{10, 20, 300, 60}, 100, 40, 5, {210, 20}}, {{10, 20, 300, 60}, 100, 40, -1, {210, 20}},
    };
    // Alignments 2, 5 and -1 share one result: x is 10 + 300 - 100 = 210 and y stays at the top,
    // 20. Values other than 0 and 1 therefore behave as right alignment in these cases.
    for (const Case& c : cases) {
        SDL_Point at = ingame::placeText(c.rect, c.w, c.h, c.alignment);
        EXPECT_EQ(at.x, c.at.x) << c.alignment;
        EXPECT_EQ(at.y, c.at.y) << c.alignment;
    }
}

TEST_F(MenuDraw, TextIsDrawnOpaqueAtItsPlaceAndReportsItsWidth) {
    SDL_Color transparentWhite = {240, 240, 240, 0};
    int width = 0, height = 0;
    TTF_SizeUTF8(font, "Save", &width, &height);
    SDL_Rect rect = {0, 0, 400, 200};
    EXPECT_EQ(draw_menu_string(canvas, font, rect, "Save", transparentWhite, 1, 0), width);
    SDL_Rect ink = inkBox();
    // The ink is compared with bounds and not with exact columns, because a glyph need not fill
    // its advance width.
    EXPECT_GE(ink.x, (400 - width) / 2);
    EXPECT_LE(ink.x + ink.w, (400 - width) / 2 + width);
    // One pixel fully covered by a glyph is enough: opaque text leaves its blue at exactly 240,
    // while blending with any transparency over black would give less everywhere.
    bool full = false;
    for (int y = ink.y; y < ink.y + ink.h; ++y)
        for (int x = ink.x; x < ink.x + ink.w; ++x) full = full || (pixel(x, y) & 0xFF) == 240;
    EXPECT_TRUE(full) << "the colour's alpha of 0 made the text see-through";
}

TEST_F(MenuDraw, ShadowLiesOnePixelRightAndTwoBelowWithoutWidening) {
    SDL_Color white = {255, 255, 255, 0};
    // The shadow colour is a global that later draws also read, so it is set back to black right
    // after this draw. Blue over white text lets the two layers be told apart.
    gMenuTextSelShadowColor = {0, 0, 255, 0};
    SDL_Rect rect = {50, 50, 0, 0};
    int width = draw_menu_string(canvas, font, rect, "I", white, 0, 1);
    gMenuTextSelShadowColor = {0, 0, 0, 0};
    int plainWidth = 0;
    TTF_SizeUTF8(font, "I", &plainWidth, nullptr);
    EXPECT_EQ(width, plainWidth);
    SDL_Rect ink = inkBox();
    // The shadow's lowest rows are pure blue, two rows below the text.
    Uint32 below = pixel(ink.x + ink.w - 1, ink.y + ink.h - 1);
    // Red and green must be zero in the bottom row, which rules out the white text, and the blue
    // that remains can come from the shadow alone.
    EXPECT_EQ(below & 0x00FFFF00, 0u);
    EXPECT_NE(below & 0xFF, 0u);
}

TEST_F(MenuDraw, NothingToDrawReturnsZero) {
    SDL_Rect rect = {0, 0, 100, 100};
    testing::internal::CaptureStdout();
    EXPECT_EQ(draw_menu_string(canvas, nullptr, rect, "x", {255, 255, 255, 0}, 0, 0), 0);
    EXPECT_EQ(draw_menu_string(canvas, font, rect, nullptr, {255, 255, 255, 0}, 0, 0), 0);
    // The single line names the null text, so the call with a null font has to stay silent.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "render (null) fail\n");
    EXPECT_EQ(inkBox().w, -canvas->w);  // untouched
}

TEST(SkinLookup, ThemeFolderFirstThenResourceFolder) {
    ASSERT_EQ(TTF_Init(), 0);
    const std::string theme = "/tmp/ingame-theme", resources = "/tmp/ingame-res";
    // The theme's picture is 3 wide and the resource folder's is 5, so the width of the opened
    // image tells which folder it came from.
    SDL_Surface* dot = SDL_CreateRGBSurface(0, 3, 2, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    devsim::makeFolders(theme + "/skin");
    devsim::makeFolders(resources + "/skin");
    // The files hold BMP data under .png names, so they open only if the loader goes by content.
    SDL_SaveBMP(dot, (theme + "/skin/a.png").c_str());
    SDL_FreeSurface(dot);
    dot = SDL_CreateRGBSurface(0, 5, 4, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    SDL_SaveBMP(dot, (resources + "/skin/a.png").c_str());
    SDL_SaveBMP(dot, (resources + "/skin/b.png").c_str());
    SDL_FreeSurface(dot);

    struct Case {
        const char* theme;
        const char* file;
        int width;
        std::string line;
    } cases[] = {
        {theme.c_str(), "skin/a.png", 3, theme + "/skin/a.png open ok\n"},
        {theme.c_str(), "skin/b.png", 5, theme + "/skin/b.png open fail, use " + resources + "/skin/b.png\n"},
        {nullptr, "skin/a.png", 5, "(null)/skin/a.png open fail, use " + resources + "/skin/a.png\n"},
        {theme.c_str(), "skin/c.png", 0, theme + "/skin/c.png open fail, use " + resources + "/skin/c.png\n"},
    };
    // A picture missing from both folders still prints the fallback line, so the null image is
    // what shows that the second attempt failed too.
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        SDL_Surface* image = open_image(c.theme, resources.c_str(), c.file);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        EXPECT_EQ(image ? image->w : 0, c.width) << c.file;
        SDL_FreeSurface(image);
    }

    testing::internal::CaptureStdout();
    // The theme folder has no font, so this one comes from the resource folder. Unlike the picture
    // lookup, the font lookup prints nothing, neither here nor when both folders lack the file.
    TTF_Font* font = open_font(theme.c_str(), kResources, "regular.ttf", 18);
    EXPECT_NE(font, nullptr);
    if (font) TTF_CloseFont(font);
    EXPECT_EQ(open_font(theme.c_str(), resources.c_str(), "regular.ttf", 18), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    TTF_Quit();
}

}  // namespace
