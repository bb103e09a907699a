/*
 * Draws real text on the test screen and checks it by return values, by cache contents and by the
 * box of pixels that differ from black. The fixture opens one font for the whole suite and
 * blackens the screen before each test, but the text cache carries over, so a test that counts
 * entries has to clear it first. Ink does not begin exactly at a rectangle's corner, so positions
 * are compared between two drawings and never with the rectangle itself.
 */
#include "cache.h"
#include "text_draw.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using uitest::inkBox;

constexpr uint32_t kBlack = 0xFF000000;
const SDL_Color kWhite = {255, 255, 255, 255};
const SDL_Rect kWholeScreen = {0, 0, 1280, 720};

class Text : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        uitest::startScreen();
        sFont = TTF_OpenFont(uitest::kLatinFont, 24);
        ASSERT_NE(sFont, nullptr);
    }
    // The cache goes first because its entries name the font by address, and they must not outlive
    // it.
    static void TearDownTestSuite() {
        clearTextCache();
        TTF_CloseFont(sFont);
    }
    void SetUp() override { uitest::clearScreen(kBlack); }

    int widthOf(const char* text) {
        int w = 0, h = 0;
        TTF_SizeUTF8(sFont, text, &w, &h);
        return w;
    }
    // Where the ink of text lands when drawn with align in rect.
    SDL_Rect inkOf(const char* text, SDL_Rect rect, int align) {
        // Clearing here as well as in SetUp lets one test call this several times without older
        // ink widening the box.
        uitest::clearScreen(kBlack);
        DrawString(sFont, rect, text, kWhite, align, false);
        return inkBox(kWholeScreen, kBlack);
    }
    static TTF_Font* sFont;
};
TTF_Font* Text::sFont = nullptr;

TEST_F(Text, AlignmentPlacesTheTextInItsRectangle) {
    const char* text = "Ag";
    // DrawString looks up this same entry, so its size is the one the alignment arithmetic uses.
    ZorvikSurface* surface = getCachedSurface(sFont, text, kWhite, false);
    ASSERT_NE(surface, nullptr);
    const int tw = surface->getWidth();
    const int th = surface->getHeight();
    const SDL_Rect rect = {100, 100, 200, 80};
    const SDL_Rect topLeft = inkOf(text, rect, 0);
    struct Case {
        int align, dx, dy;
    };
    // Offsets from the top-left drawing: a text 30 wide and 28 high would give dx 85 and dy 26
    // when centred. Code 5 has no name in TextAlign and must land where 2 does.
    const std::vector<Case> cases = {
        {1, (200 - tw) / 2, (80 - th) / 2},
        {3, 0, (80 - th) / 2},
        {4, 200 - tw, (80 - th) / 2},
        {2, 200 - tw, 0},
        {5, 200 - tw, 0},
    };
    for (const Case& c : cases) {
        SDL_Rect ink = inkOf(text, rect, c.align);
        EXPECT_EQ(ink.x - topLeft.x, c.dx) << "align " << c.align;
        EXPECT_EQ(ink.y - topLeft.y, c.dy) << "align " << c.align;
    }
    uitest::clearScreen(kBlack);
    EXPECT_EQ(DrawString(sFont, rect, text, kWhite, 0, false), tw);
}

TEST_F(Text, TextWiderThanItsRectangleStartsLeftOfItByHalfTheExcess) {
    const char* text = "Wide text";
    const int tw = widthOf(text);
    const SDL_Rect wide = {300, 100, tw + 40, 40};
    const SDL_Rect narrow = {300, 100, tw - 7, 40};  // odd excess: -7 / 2 is -3
    // Both rectangles share their x, so the side bearing of the first letter cancels out. The
    // narrow one shifts the text by -3, the wide one by 40 / 2 = 20, hence -23. Rounding down
    // instead of towards zero would give -24.
    EXPECT_EQ(inkOf(text, narrow, 1).x - inkOf(text, wide, 1).x, -3 - 20);
}

TEST_F(Text, NothingToDrawReturnsZero) {
    const SDL_Rect rect = {0, 0, 100, 40};
    // Empty text gets as far as the renderer, which yields no image; a null text or font is turned
    // away before a key is built.
    EXPECT_EQ(DrawString(sFont, rect, "", kWhite, 0, false), 0);
    EXPECT_EQ(DrawString(sFont, rect, nullptr, kWhite, 0, false), 0);
    EXPECT_EQ(DrawString(nullptr, rect, "x", kWhite, 0, false), 0);
    EXPECT_EQ(getCachedSurface(sFont, "", kWhite, false), nullptr);
}

TEST_F(Text, ShadowIsASecondEntryThatDiffersOnlyInTheFlag) {
    // Entries left by earlier tests would spoil the count of two below.
    clearTextCache();
    DrawString(sFont, {10, 10, 300, 40}, "OK", {0xFF, 0x10, 0xAB, 0xFF}, 0, true);
    EXPECT_EQ(gTextSurfaceCache.size(), 2);
    char key[128];
    // Spells out the key format of textKey, so the two must change together. The flag is the last
    // character, which lets one overwritten digit turn this into the key of the shadow entry.
    snprintf(key, sizeof(key), "OK_%p_FF_10_AB_FF_shadow0", static_cast<void*>(sFont));
    ZorvikSurface* plain = static_cast<ZorvikSurface*>(gTextSurfaceCache.get(key));
    EXPECT_NE(plain, nullptr);
    key[strlen(key) - 1] = '1';
    EXPECT_NE(gTextSurfaceCache.get(key), nullptr);

    DrawString(sFont, {10, 10, 300, 40}, "OK", {0xFF, 0x10, 0xAB, 0xFF}, 0, false);
    EXPECT_EQ(gTextSurfaceCache.size(), 2);  // reused
    // The shadow is the same text one pixel right and two down.
    uitest::clearScreen(kBlack);
    DrawString(sFont, {10, 10, 300, 40}, "OK", kWhite, 0, false);
    SDL_Rect alone = inkBox(kWholeScreen, kBlack);
    uitest::clearScreen(kBlack);
    DrawString(sFont, {10, 10, 300, 40}, "OK", kWhite, 0, true);
    SDL_Rect doubled = inkBox(kWholeScreen, kBlack);
    // The box spans both copies, and offsets of 1 and 2 pixels widen it by exactly that much.
    EXPECT_EQ(doubled.w, alone.w + 1);
    EXPECT_EQ(doubled.h, alone.h + 2);
}

TEST_F(Text, LongTextsThatShareTheirStartKeepTheirOwnEntries) {
    // The two texts differ only after 2100 equal bytes, so a key cut to a fixed buffer would hand
    // the first picture back for the second text.
    const std::string start(2100, 'i');
    ZorvikSurface* first = getCachedSurface(sFont, (start + "a").c_str(), kWhite, false);
    ZorvikSurface* second = getCachedSurface(sFont, (start + "WWW").c_str(), kWhite, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_GT(second->getWidth(), first->getWidth());
}

TEST_F(Text, LinesDropEmptyOnesAndGetAtLeastTheFontHeightPlusFive) {
    const int fontHeight = TTF_FontHeight(sFont);
    SDL_Color white = kWhite;
    SDL_Rect oneLine = {100, 100, 400, 20};
    DrawStringLines(sFont, oneLine, "x", white, 0);
    SDL_Rect single = inkBox(kWholeScreen, kBlack);
    uitest::clearScreen(kBlack);
    SDL_Rect lines = {100, 100, 400, 20};
    // Two lines remain, and 20 / 2 = 10 is below the font height, so the minimum pitch applies.
    // With a font height of 28 the second line would sit 33 pixels under the first.
    EXPECT_EQ(DrawStringLines(sFont, lines, "x\n\nx\n", white, 0), 0);
    SDL_Rect both = inkBox(kWholeScreen, kBlack);
    EXPECT_EQ(both.h, single.h + fontHeight + 5);  // two lines, not three

    // A tall rectangle shares its height out.
    uitest::clearScreen(kBlack);
    SDL_Rect tall = {100, 100, 400, 300};
    DrawStringLines(sFont, tall, "x\nx\nx", white, 0);
    EXPECT_EQ(inkBox(kWholeScreen, kBlack).h, single.h + 2 * 100);
}

TEST_F(Text, SpacedLinesAreCentredOnePitchApart) {
    const int fontHeight = TTF_FontHeight(sFont);
    SDL_Color white = kWhite;
    SDL_Rect rect = {100, 100, 400, 300};
    EXPECT_EQ(DrawStringLinesSpacing(sFont, rect, "x\nx", 10, white), 0);
    SDL_Rect both = inkBox(kWholeScreen, kBlack);
    uitest::clearScreen(kBlack);
    DrawStringLinesSpacing(sFont, rect, "x", 10, white);
    SDL_Rect single = inkBox(kWholeScreen, kBlack);
    // Each line is centred in its pitch by the same amount, so the distance between them is one
    // full pitch.
    EXPECT_EQ(both.h, single.h + fontHeight + 10);
    // The middle of the rectangle is 100 + 400 / 2; the tolerance absorbs side bearings and
    // rounding.
    EXPECT_NEAR(single.x + single.w / 2, 300, 2);
}

TEST_F(Text, HighlightDrawsTheMiddleInTheWarmColourAndCountsTheGaps) {
    const char* text = "Press A when pass";
    // The pieces are measured apart because they are rendered apart; the 4 is two gaps of 2
    // pixels. Byte 6 is the "A".
    const int expected = widthOf("Press ") + widthOf("A") + widthOf(" when pass") + 4;
    EXPECT_EQ(draw_string2(sFont, {0, 0, 1280, 100}, text, kWhite, 6, 1), expected);
    // Letter edges blend with the black ground, so the search needs just one fully covered pixel
    // of the exact colour.
    bool red = false;
    for (int x = 0; x < 1280 && !red; ++x) {
        for (int y = 0; y < 100 && !red; ++y) red = uitest::pixelAt(x, y) == 0xFFFF6B5E;
    }
    EXPECT_TRUE(red);
    uitest::clearScreen(kBlack);
    // An invalid start draws the whole text in one colour.
    EXPECT_EQ(draw_string2(sFont, {0, 0, 1280, 100}, text, kWhite, 40, 1), widthOf(text));
    EXPECT_EQ(draw_string2(nullptr, {0, 0, 1280, 100}, text, kWhite, 6, 1), 0);
}

TEST_F(Text, TruncateLenCountsCodePointsThatFit) {
    int advance = 0;
    TTF_GlyphMetrics32(sFont, 'W', nullptr, nullptr, nullptr, nullptr, &advance);
    const float step = static_cast<float>(advance) + 1.7f;
    // A limit between two and three steps: three letters come before it is reached.
    const int k = static_cast<int>(3 * step / 9);
    ASSERT_GT(9 * k, 2 * step);
    const int showlen = 20 + 10 * k;
    EXPECT_EQ(getTruncateLen(sFont, "WWWWWWWW", showlen), 3);
    EXPECT_EQ(getTruncateLen(sFont, "WWW", showlen), 0);  // fits: 0, not the count
    EXPECT_EQ(getTruncateLen(sFont, "WWWWWWWW", 20), 0);  // limit 0
    EXPECT_EQ(getTruncateLen(sFont, "", 100), 0);
    // Letters beyond ASCII count as one code point each, with no extra room.
    int e = 0;
    TTF_GlyphMetrics32(sFont, 0xE9, nullptr, nullptr, nullptr, nullptr, &e);
    // The same construction without the 1.7: an advance of 14 gives ke 4 and a limit of 36,
    // between 28 and 42.
    const int ke = (3 * e) / 9;
    ASSERT_GT(9 * ke, 2 * e);
    // Each letter takes two bytes, so a result of 3 shows that letters are counted and not bytes.
    EXPECT_EQ(getTruncateLen(sFont, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 20 + 10 * ke), 3);
}

TEST_F(Text, TruncateLenMeasuresCodePointsAboveTheBasicPlane) {
    // A glyph above U+FFFF whose low 16 bits name no glyph.
    TTF_Font* font = nullptr;
    Uint32 found = 0;
    for (const char* path : {uitest::kLatinFont, "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"}) {
        TTF_Font* candidate = TTF_OpenFont(path, 24);
        if (!candidate) continue;
        for (Uint32 cp : {0x1D400u, 0x1D538u, 0x20000u, 0x20001u, 0x1F600u}) {
            // The second condition matters: if the low 16 bits named a glyph too, a lookup that
            // dropped the high bits would still find an advance and the test would pass wrongly.
            if (TTF_GlyphIsProvided32(candidate, cp) && !TTF_GlyphIsProvided32(candidate, cp & 0xFFFF)) {
                found = cp;
                break;
            }
        }
        if (found) {
            // The chosen font stays open past the loop and is closed at the end of the test;
            // rejected ones are closed inside it.
            font = candidate;
            break;
        }
        TTF_CloseFont(candidate);
    }
    if (!font) GTEST_SKIP() << "no font with such a glyph";
    std::string text;
    for (int i = 0; i < 20; ++i) {
        // Encodes the code point as four UTF-8 bytes; 0x1D400 becomes F0 9D 90 80.
        text += static_cast<char>(0xF0 | (found >> 18));
        text += static_cast<char>(0x80 | ((found >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((found >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (found & 0x3F));
    }
    // The limit is 162. Were the glyph not found, its advance would stay 0, the limit would never
    // be reached and the result would be 0.
    EXPECT_GT(getTruncateLen(font, text.c_str(), 200), 0);
    TTF_CloseFont(font);
}

}  // namespace
