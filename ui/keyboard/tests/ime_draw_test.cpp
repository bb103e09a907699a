// What the keyboard puts on the screen, read back from one-colour pictures.
#include "ime_fixture.h"
#include "skin.h"
#include "ui_test_support.h"
#include "zorvik_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using imetest::colourOf;
using imetest::focusKey;

constexpr uint32_t kBlack = 0xFF000000;

// Raw copy of an area at 4 bytes a pixel, so two drawings can be compared as strings; the pitch is
// the area's own width, which leaves no padding between rows.
std::string pixels(const SDL_Rect& area) {
    std::string all(static_cast<size_t>(area.w) * area.h * 4, '\0');
    SDL_RenderReadPixels(gRenderer, &area, SDL_PIXELFORMAT_ARGB8888, &all[0], area.w * 4);
    return all;
}

class ImeDrawTest : public ::testing::Test {
protected:
    // The theme's list font draws the text and labels.
    void SetUp() override { imetest::useTheme(mPictures); }
    // Clears first, so what an earlier draw left, such as a longer text running past the field,
    // can't be read as part of this one.
    void drawFresh(ImeWidget& w) {
        uitest::clearScreen(kBlack);
        w.draw();
    }
    uint32_t colour(const char* name) { return colourOf(mPictures, std::string("skin/") + name); }

    // Built with the fixture, before SetUp makes the theme from it; colour() looks names up in the
    // same list.
    const std::vector<imetest::Picture> mPictures = imetest::windowPictures();
};

TEST_F(ImeDrawTest, OnlyTheFocusedKeyShowsItsFocusedPictureWhileFocused) {
    ImeWidget w(imeWindowResource(), nullptr, -1, false, true);
    drawFresh(w);
    // The points lie 2 pixels inside a picture's top left corner, clear of labels and icons: "1"
    // starts at (42, 210), "2" at x = 42 + 110 + 4 = 156.
    EXPECT_EQ(uitest::pixelAt(44, 212), colour("bg-wifi-button-01-selected.png"));   // "1"
    EXPECT_EQ(uitest::pixelAt(158, 212), colour("bg-wifi-button-01-unselect.png"));  // "2"
    EXPECT_EQ(uitest::pixelAt(44, 548), colour("bg-wifi-button-02-unselect.png"));   // shift
    EXPECT_EQ(uitest::pixelAt(44, 112), colour("input-wifi-assword.png"));
    focusKey(w, IME_KEY_SHIFT);
    drawFresh(w);
    EXPECT_EQ(uitest::pixelAt(44, 212), colour("bg-wifi-button-01-unselect.png"));
    EXPECT_EQ(uitest::pixelAt(44, 548), colour("bg-wifi-button-02-selected.png"));
    w.setFocused(false);
    drawFresh(w);
    EXPECT_EQ(uitest::pixelAt(44, 548), colour("bg-wifi-button-02-unselect.png"));
}

TEST_F(ImeDrawTest, BottomKeysShowIconAndHintSideBySideInTheirHalves) {
    ImeWidget w(imeWindowResource(), nullptr, -1, false, true);
    drawFresh(w);
    // Shift key at (42, 546, 200 x 70): icon centred in the left half, hint in the right.
    EXPECT_EQ(uitest::pixelAt(42 + 50, 546 + 35), colour("ic-shift.png"));
    EXPECT_EQ(uitest::pixelAt(42 + 150, 546 + 35), colour("button-tips-L.png"));
    // The halves are 200 / 2 = 100 wide, so a 20 wide hint starts at 100 + (100 - 20) / 2 = 140
    // and a 30 wide icon at (100 - 30) / 2 = 35.
    EXPECT_EQ(uitest::inkBox({42 + 100, 546, 100, 70}, colour("bg-wifi-button-02-unselect.png")).x, 42 + 140);
    EXPECT_EQ(uitest::pixelAt(246 + 50, 546 + 35), colour("ic-abc.png"));
    EXPECT_EQ(uitest::pixelAt(858 + 50, 546 + 35), colour("ic-OK.png"));
    EXPECT_EQ(uitest::pixelAt(858 + 150, 546 + 35), colour("button-tips-START.png"));
    w.handleKey(KEY_HOTKEY1);
    w.handleKey(KEY_HOTKEY2);
    drawFresh(w);
    EXPECT_EQ(uitest::pixelAt(42 + 50, 546 + 35), colour("ic-shift-active.png"));
    EXPECT_EQ(uitest::pixelAt(246 + 50, 546 + 35), colour("ic-symbol.png"));
}

TEST_F(ImeDrawTest, StackedOkKeyPutsItsHintUnderItsIcon) {
    ImeResource res = imeWindowResource();
    // Set before the widget is built, as it takes its layout by value and keeps its own copy.
    res.mOKSideBySide = false;
    ImeWidget w(res, nullptr, -1, false, true);
    drawFresh(w);
    // OK at (858, 546, 200 x 70): icon 30 x 30 at y + 12, hint at y + 30 + 18.
    const uint32_t key = colour("bg-wifi-button-02-unselect.png");
    // The icon ends at 12 + 30 = 42 and the hint starts at 48, so a cut at 45 measures them apart:
    // x is (200 - 30) / 2 = 85 for the icon, (200 - 20) / 2 = 90 for the hint.
    EXPECT_EQ(uitest::inkBox({858, 546, 200, 45}, key).x, 858 + 85);
    EXPECT_EQ(uitest::inkBox({858, 546, 200, 45}, key).y, 546 + 12);
    EXPECT_EQ(uitest::pixelAt(858 + 100, 546 + 12 + 15), colour("ic-OK.png"));
    EXPECT_EQ(uitest::inkBox({858, 546 + 45, 200, 25}, key).x, 858 + 90);
    EXPECT_EQ(uitest::pixelAt(858 + 100, 546 + 48 + 10), colour("button-tips-START.png"));
}

TEST_F(ImeDrawTest, LabelsFollowTheMode) {
    ImeWidget w(imeWindowResource(), nullptr, -1, false, true);
    const SDL_Rect q = w.keys()[imetest::indexOf(w, 16)].mRect;
    // "1" has the same label in the three modes and keeps the focus throughout, so its pixels must
    // not change; "q" must go to "Q", then to "!".
    const SDL_Rect one = w.keys()[imetest::indexOf(w, 6)].mRect;
    drawFresh(w);
    const std::string qNormal = pixels(q), oneNormal = pixels(one);
    EXPECT_GT(uitest::inkBox(q, colour("bg-wifi-button-01-unselect.png")).w, 0);
    w.handleKey(KEY_HOTKEY1);
    drawFresh(w);
    const std::string qShift = pixels(q);
    EXPECT_NE(qShift, qNormal);
    EXPECT_EQ(pixels(one), oneNormal);
    // Shift is still on here: drawKey asks for symbol mode first, so "!" shows rather than "Q".
    w.handleKey(KEY_HOTKEY2);
    drawFresh(w);
    EXPECT_NE(pixels(q), qShift);
    EXPECT_NE(pixels(q), qNormal);
    EXPECT_EQ(pixels(one), oneNormal);
}

TEST_F(ImeDrawTest, TextStartsAtItsInsetAndALongTextKeepsItsEndInSight) {
    ImeWidget w(imeWindowResource(), nullptr, -1, false, true);
    const uint32_t field = colour("input-wifi-assword.png");
    drawFresh(w);
    EXPECT_EQ(uitest::inkBox({42, 110, 900, 50}, field).w, 0);  // nothing typed, nothing drawn
    focusKey(w, 17);
    w.handleKey(KEY_HOTKEY1);
    w.handleKey(KEY_A);  // "W"
    drawFresh(w);
    const SDL_Rect one = uitest::inkBox({42, 110, 900, 50}, field);
    EXPECT_GE(one.x, 42 + 20);
    EXPECT_LT(one.x, 42 + 20 + 6);
    // One "W" stands already, so 126 more fill the text to 127.
    for (int i = 1; i < ImeWidget::TEXT_MAX; ++i) w.handleKey(KEY_A);
    drawFresh(w);
    // The text's box ends at 42 + 20 + 1196; nothing beyond it, its end drawn.
    const int end = 42 + 20 + 1196;
    EXPECT_EQ(uitest::inkBox({end, 110, 1280 - end, 50}, kBlack).w, 0);
    // The text's box runs past the 900 wide picture, so from x = 942 on it lies on black.
    // Characters are dropped whole from the front, which can leave up to about one "W" free at the
    // end.
    const SDL_Rect tail = uitest::inkBox({942, 110, end - 942, 50}, kBlack);
    EXPECT_GT(tail.x + tail.w, end - 60);
    EXPECT_GE(uitest::inkBox({42, 110, 900, 50}, field).x, 42 + 20);
}

TEST_F(ImeDrawTest, ANoticeStandsAtTheFieldsEndUntilTheTextIsEdited) {
    ImeWidget w(imeWindowResource(), nullptr, -1, false, true);
    const uint32_t field = colour("input-wifi-assword.png");
    w.setNotice("3/8");
    drawFresh(w);
    // As far in from the field's right end (42 + 900) as the text starts
    // from its left, in the warning colour.
    const SDL_Rect notice = uitest::inkBox({42, 110, 900, 50}, field);
    ASSERT_GT(notice.w, 0);
    EXPECT_NEAR(notice.x + notice.w, 42 + 900 - 20, 3);
    EXPECT_TRUE(uitest::drewText(gListFontTxt, "3/8", kWarnColor));
    // A text as long as the keyboard takes stops short of it.
    focusKey(w, 17);
    for (int i = 0; i < ImeWidget::TEXT_MAX; ++i) w.handleKey(KEY_A);
    // Typing took the first notice away, so it is set again before the draw.
    w.setNotice("3/8");
    drawFresh(w);
    // The room for the text stops 24 pixels (kNoticeGap) before the notice, so the 20 pixels left
    // of it must show bare field.
    EXPECT_EQ(uitest::inkBox({notice.x - 20, 110, 20, 50}, field).w, 0);
    EXPECT_GT(uitest::inkBox({42, 110, notice.x - 20 - 42, 50}, field).w, 0);
    // An edit takes it away.
    w.handleKey(KEY_Y);
    EXPECT_EQ(w.notice(), "");
}

}  // namespace
