// The icon menu on the screen, on a theme of one-colour pictures: which
// picture stands where in the grid, the three-card strip and the sliding
// strip, the check boxes of the editor, the labels and the page indicator.
#include "icon_menu.h"
#include "langutil.h"
#include "skin.h"
#include "text_draw.h"
#include "theme_fixture.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// No two of these colours are equal, so one pixel names the picture, frame or icon that lies on
// top.
constexpr uint32_t kPage = 0xFF101010;
constexpr uint32_t kGridSel = 0xFF20A040;
constexpr uint32_t kGridNormal = 0xFF202060;
constexpr uint32_t kFlowSel = 0xFF30F0F0;
constexpr uint32_t kFlowNormal = 0xFF803030;
constexpr uint32_t kFlowInactive = 0xFF606000;
constexpr uint32_t kMaskSel = 0xFF900090;
constexpr uint32_t kMaskNormal = 0xFF009090;
constexpr uint32_t kChecked = 0xFFF0F000;
constexpr uint32_t kUnchecked = 0xFF404040;
constexpr uint32_t kBadge = 0xFFC08000;
constexpr uint32_t kIconSel = 0xFFE02020;
constexpr uint32_t kIcon = 0xFF2020E0;
constexpr uint32_t kOtherIcon = 0xFF20E020;

const std::vector<uitest::SolidPicture> kPictures = {
    {"skin/bg.png", 1280, 720, kPage},
    {"skin/grid-item-bg-f.png", 280, 240, kGridSel},
    {"skin/grid-item-bg-n.png", 280, 240, kGridNormal},
    {"skin/flow-item-bg-f-320.png", 320, 320, kFlowSel},
    {"skin/flow-item-bg-n-250.png", 250, 250, kFlowNormal},
    {"skin/flow-item-bg-n-320.png", 320, 320, kFlowInactive},
    {"skin/best-mask-selected.png", 360, 420, kMaskSel},
    {"skin/best-mask-unselected.png", 360, 420, kMaskNormal},
    {"skin/checkbox-checked.png", 40, 40, kChecked},
    {"skin/checkbox-uncheck.png", 40, 40, kUnchecked},
    {"skin/icon-game-type.png", 64, 28, kBadge},
};

const std::string kIcons = "/tmp/iconmenudraw/theme/icons/";

// The colour itself is the file name, so the picture written and the path given to an item always
// agree: kIconSel becomes "14688288.png".
std::string iconFile(uint32_t argb) { return kIcons + std::to_string(argb & 0xFFFFFF) + ".png"; }

uint32_t rgbAt(int x, int y) { return uitest::pixelAt(x, y) & 0xFFFFFF; }
uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFF; }

// The sub-label callback handed to items; the item's data pointer is the text itself, and null
// gives an empty text.
std::string games(void* data) { return data ? std::string(static_cast<const char*>(data)) : ""; }

class IconMenuDraw : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startSolidTheme("/tmp/iconmenudraw", kPictures));
        initLang();
        uitest::writeFile(kIcons + "made", "");
        for (uint32_t colour : {kIconSel, kIcon, kOtherIcon}) uitest::writePng(iconFile(colour), 100, 100, 4, colour);
    }
    // drewText asks about texts drawn since the cache was emptied, so those of an earlier test
    // must not answer for this one.
    void SetUp() override { clearTextCache(); }
    // A grid item: the grid frames, both icons when withIcons.
    static IconMenuItem* gridItem(const std::string& label, bool withIcons, int type = 23, const char* sub = nullptr) {
        const std::string sel = iconFile(kIconSel), normal = iconFile(kIcon);
        return new IconMenuItem(label.c_str(), sub ? games : nullptr, withIcons ? sel.c_str() : nullptr,
                                withIcons ? normal.c_str() : nullptr, main_nav_bg2, main_nav_nbg2, nullptr, type,
                                const_cast<char*>(sub), "", "", "");
    }
    // Unlike a grid item it has a third frame, for the selected item of a menu without the focus.
    // The focus icon is the same for all, and the caller picks the normal one.
    static IconMenuItem* flowItem(const std::string& label, uint32_t icon = kIcon, const char* sub = nullptr) {
        const std::string sel = iconFile(kIconSel), normal = iconFile(icon);
        return new IconMenuItem(label.c_str(), sub ? games : nullptr, sel.c_str(), normal.c_str(), main_nav_bg,
                                main_nav_nbg, main_nav_nbgl, 23, const_cast<char*>(sub), "", "", "");
    }
    // The page is painted afresh, or pixels of the previous draw would show through where the menu
    // now draws nothing.
    static void drawOnPage(IconMenu& menu) {
        uitest::clearScreen(kPage);
        menu.draw();
    }
};

// Judges by mType, which the grid test sets to the item's index, so items 1, 3 and 5 are checked.
// Drawing only asks for the state, so the other methods do nothing.
class CheckOdd : public EditorProvider {
public:
    bool isItemChecked(IconMenuItem* item) override { return item->mType % 2 == 1; }
    void switchItemCheckState(IconMenuItem*) override {}
    void save() override {}
};

TEST_F(IconMenuDraw, GridCellsHoldFramesIconsAndCheckBoxes) {
    // Two rows of four: the six items fill the first row and two cells of the second.
    IconMenu menu(2, 4);
    for (int i = 0; i < 6; ++i) menu.insertItem(gridItem("item " + std::to_string(i), true, i));
    drawOnPage(menu);
    // Cell (0, 0), selected: its frame centred in the 295 x 270 box, the icon in it.
    EXPECT_EQ(rgbAt(28, 106), rgb(kGridSel));
    EXPECT_EQ(rgbAt(26, 104), rgb(kPage));
    // The 100 pixel icon is centred too: (295 - 100) / 2 = 97 after rounding down, and (270 - 100)
    // / 2 = 85. One pixel to the left is still frame.
    EXPECT_EQ(rgbAt(20 + 97, 90 + 85), rgb(kIconSel));
    EXPECT_EQ(rgbAt(20 + 96, 90 + 85), rgb(kGridSel));
    // Cell (1, 0) and the second row: 315 and 290 apart.
    EXPECT_EQ(rgbAt(343, 106), rgb(kGridNormal));
    EXPECT_EQ(rgbAt(335 + 97, 90 + 85), rgb(kIcon));
    EXPECT_EQ(rgbAt(28, 396), rgb(kGridNormal));
    // Column 2 of the second row, the middle of the first cell without an item.
    EXPECT_EQ(rgbAt(650 + 140, 380 + 135), rgb(kPage)) << "no seventh item";

    // A set offset replaces the centring: the icon's top moves from 85 to 58 pixels below the top
    // of the cell.
    menu.mIconYOffset = 58;
    // Check boxes appear once the menu has an editor; the draw above had none.
    menu.mEditor = new CheckOdd();
    drawOnPage(menu);
    EXPECT_EQ(rgbAt(20 + 97, 90 + 58), rgb(kIconSel));
    EXPECT_EQ(rgbAt(20 + 97, 90 + 57), rgb(kGridSel));
    EXPECT_EQ(rgbAt(38, 108), rgb(kUnchecked)) << "item 0";
    EXPECT_EQ(rgbAt(37 + 315 + 1, 108), rgb(kChecked)) << "item 1";
    // Row 1, column 1 is index 4 + 1 = 5, so its box lies one cell step right and down from that
    // of item 0.
    EXPECT_EQ(rgbAt(37 + 315 + 1, 107 + 290 + 1), rgb(kChecked)) << "item 5";

    // The selection stays on item 0, but its frame must be the normal one.
    menu.mFocused = false;
    drawOnPage(menu);
    EXPECT_EQ(rgbAt(28, 106), rgb(kGridNormal)) << "no highlight without the focus";
}

TEST_F(IconMenuDraw, GridLabelsSitUnderTheIconOrHigherWithout) {
    struct Case {
        bool icon;
        const char* sub;
        int labelTop;  // of the label's 30 pixel rectangle
    };
    const Case kCases[] = {
        {true, nullptr, 300}, {false, nullptr, 135}, {true, "3 Games", 280}, {false, "3 Games", 115}};
    const std::string icon = iconFile(kIcon);
    for (const Case& c : kCases) {
        IconMenu menu(2, 4);
        const char* path = c.icon ? icon.c_str() : nullptr;
        // All frames are null, so apart from the icon nothing but text differs from the page
        // colour and the ink box measures the text alone.
        menu.insertItem(new IconMenuItem("Snake", c.sub ? games : nullptr, path, path, nullptr, nullptr, nullptr, 23,
                                         const_cast<char*>(c.sub), "", "", ""));
        drawOnPage(menu);
        // Below the icon (which ends at 275), the label and its sub-label.
        const SDL_Rect ink = uitest::inkBox({20, c.icon ? 276 : 80, 295, 120}, kPage);
        const std::string what = std::string(c.icon ? "icon" : "no icon") + (c.sub ? ", sub-label" : "");
        ASSERT_GT(ink.w, 0) << what;
        EXPECT_GE(ink.y, c.labelTop) << what;
        // A label line is 30 pixels high; the sub-label starts 35 below the label and is 30 high
        // as well, which gives 65 in all.
        EXPECT_LE(ink.y + ink.h, c.labelTop + (c.sub ? 35 + 30 : 30)) << what;
        // The ink must begin in the upper half of the label's line; otherwise a missing label with
        // only its sub-label drawn could pass.
        EXPECT_LT(ink.y, c.labelTop + 15) << what;
    }
}

TEST_F(IconMenuDraw, PageIndicatorAndEmptyMenu) {
    IconMenu menu(2, 4);
    for (int i = 0; i < 10; ++i) menu.insertItem(gridItem("item " + std::to_string(i), false));
    drawOnPage(menu);
    menu.mCurrentPos = 9;
    // Forgets the texts of page 1, so that "item 7" below would be found only if the second draw
    // had made it.
    clearTextCache();
    drawOnPage(menu);
    // Ten items at eight a page make two pages and item 9 is on the second, so both numbers of the
    // indicator are 2.
    EXPECT_TRUE(uitest::drewText(gStatFont, "2", gStatColorTxt));
    EXPECT_TRUE(uitest::drewText(gStatFont, "2/", gStatColorTxt));
    const SDL_Rect indicator = uitest::inkBox({640, 660, 640, 60}, kPage);
    EXPECT_GE(indicator.x + indicator.w, 1250);
    EXPECT_LE(indicator.x + indicator.w, 1256);
    EXPECT_GE(indicator.y, 671);
    EXPECT_TRUE(uitest::drewText(gListFontTxt, "item 8", gListColorTxt));
    // The selected item's label uses the font of the selection, its neighbour the plain one.
    EXPECT_TRUE(uitest::drewText(gListFontTxtSel, "item 9", gListColorTxt));
    EXPECT_FALSE(uitest::drewText(gListFontTxt, "item 7", gListColorTxt)) << "page 1 is not shown";

    IconMenu empty(1, 5);
    clearTextCache();
    drawOnPage(empty);
    EXPECT_TRUE(uitest::drewText(gListFontTxt, "None", gListColorTxt));
    const SDL_Rect none = uitest::inkBox({0, 0, 1280, 720}, kPage);
    // The text is centred on the 1280 x 720 screen. The vertical tolerance is wider because the
    // ink of letters does not fill the height of their line evenly.
    EXPECT_NEAR(none.x + none.w / 2, 640, 2);
    EXPECT_NEAR(none.y + none.h / 2, 360, 12);
}

TEST_F(IconMenuDraw, ThreeCardsEnlargeTheFocusedOne) {
    // The frame for the focused state is null, so the big card shows its bare icon. The other two
    // are masks drawn over the icon, one for unselected cards and one for the selected card
    // without the focus.
    auto best = [](const std::string& label) {
        const std::string sel = iconFile(kIconSel), normal = iconFile(kIcon);
        return new IconMenuItem(label.c_str(), nullptr, sel.c_str(), normal.c_str(), nullptr, best_unselect_mask,
                                best_select_mask, 23, nullptr, "", "", "");
    };
    IconMenu menu(1, 3);
    for (const char* label : {"A", "B", "C"}) menu.insertItem(best(label));
    // Puts the focus on the middle card, so B is the big one, with A and C beside it.
    menu.mFocusSlot = 1;
    drawOnPage(menu);
    EXPECT_EQ(rgbAt(390 + 5, 110 + 5), rgb(kIconSel)) << "the big card, its icon stretched";
    EXPECT_EQ(rgbAt(390 + 5, 110 - 1), rgb(kPage));
    EXPECT_EQ(rgbAt(40 + 5, 160 + 5), rgb(kMaskNormal)) << "the left card, its mask over the icon";
    EXPECT_EQ(rgbAt(40 + 5, 160 - 1), rgb(kPage));
    // The right card is tested from its far corner: it ends at 1240, as far from the screen's edge
    // as the left card's start at 40.
    EXPECT_EQ(rgbAt(1240 - 5, 560 - 5), rgb(kMaskNormal)) << "the right card ends at 1240";
    EXPECT_TRUE(uitest::drewText(gListFontSubtxt, "B", gListColorTxt));
    EXPECT_TRUE(uitest::drewText(gListFontSubtxt, "A", gListColorSubtxt));
    menu.mFocused = false;
    drawOnPage(menu);
    // Without the focus the selected card does get a mask, and it covers the icon seen before.
    EXPECT_EQ(rgbAt(640, 130), rgb(kMaskSel)) << "the inactive frame";

    // A single card is still drawn big, with the same top at 110, but from x 25 at the left and
    // not in the middle.
    IconMenu one(1, 3);
    one.insertItem(best("Only"));
    drawOnPage(one);
    EXPECT_EQ(rgbAt(25, 110), rgb(kIconSel));
    EXPECT_EQ(rgbAt(24, 110), rgb(kPage));
}

TEST_F(IconMenuDraw, SlidingStripScalesIconsToTheirFrames) {
    IconMenu menu(1, 5);
    // Item 1 has a line break in its label, to show both ways of drawing it: joined by a space in
    // the title and on two lines at the icon.
    for (int i = 0; i < 8; ++i) menu.insertItem(flowItem(i == 1 ? "Super\nMario" : "item " + std::to_string(i)));
    drawOnPage(menu);
    // Slot 0 from -65 (250 wide, top 275), the focus slot 1 at 205 (320, top 240), slot 2 at 545.
    EXPECT_EQ(rgbAt(184, 275 + 125), rgb(kIcon));
    EXPECT_EQ(rgbAt(185, 275 + 125), rgb(kPage));
    EXPECT_EQ(rgbAt(205, 240), rgb(kIconSel));
    // The icon file is 100 x 100, yet its colour reaches the last pixel of the 320 square, so it
    // was scaled to the frame.
    EXPECT_EQ(rgbAt(205 + 319, 240 + 319), rgb(kIconSel));
    EXPECT_EQ(rgbAt(205 + 320, 400), rgb(kPage));
    EXPECT_EQ(rgbAt(545, 275), rgb(kIcon));
    EXPECT_EQ(rgbAt(545 - 1, 275), rgb(kPage));
    EXPECT_TRUE(uitest::drewText(gListFontLarge, "Super Mario", gListColorTxt)) << "the title on one line";
    EXPECT_TRUE(uitest::drewText(gListFontTxtSel, "Super", gListColorTxt));
    EXPECT_TRUE(uitest::drewText(gListFontTxtSel, "Mario", gListColorTxt));
    const int cached = menu.mIconCache.size();
    drawOnPage(menu);
    // Drawing the same state again must find its scaled pictures in the cache and add none.
    EXPECT_EQ(menu.mIconCache.size(), cached) << "scaled once";

    menu.mFocused = false;
    drawOnPage(menu);
    EXPECT_EQ(rgbAt(205, 240), rgb(kIconSel)) << "the icon covers the inactive frame";
}

int linesWith(const std::string& text, const std::string& part) {
    int count = 0;
    // Stepping on by one from each find makes this a count of occurrences, which equals the lines
    // when a line holds the part once.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A tab that is built but not shown decodes nothing; a shown item decodes
// its icons once, at its first draw.
TEST_F(IconMenuDraw, IconsAreDecodedWhenFirstDrawnAndOnce) {
    uitest::LogCapture log;
    IconMenu menu(2, 4);
    for (int i = 0; i < 10; ++i) menu.insertItem(gridItem("item " + std::to_string(i), true, i));
    // Building ten items has logged no decoding, so the paths are merely kept until a draw.
    EXPECT_EQ(linesWith(log.text(), " focusicon "), 0);
    drawOnPage(menu);
    const std::string first = log.text();
    EXPECT_EQ(linesWith(first, " focusicon "), 8) << "the first page only";
    EXPECT_EQ(linesWith(first, "item 8 focusicon "), 0);
    // The selection moves within the same page, so item 1 needs its other icon. It was decoded
    // with the first draw, so the count stays at 8.
    menu.mCurrentPos = 1;
    drawOnPage(menu);
    EXPECT_EQ(linesWith(log.text(), " focusicon "), 8) << "no second decoding";
    EXPECT_EQ(rgbAt(335 + 97, 90 + 85), rgb(kIconSel)) << "item 1's focus icon, now selected";
    menu.mCurrentPos = 9;
    drawOnPage(menu);
    // The log is cumulative: eight from page 1, and items 8 and 9 from page 2.
    EXPECT_EQ(linesWith(log.text(), " focusicon "), 10);
}

TEST_F(IconMenuDraw, ItemsOfOneLabelKeepTheirOwnPictures) {
    IconMenu menu(1, 5);
    menu.insertItem(flowItem("Focus", kIcon, "12 Games"));
    menu.insertItem(flowItem("Snake", kIcon));
    // Same label, different picture: pictures cached by label alone would give this item the icon
    // of the one before it.
    menu.insertItem(flowItem("Snake", kOtherIcon));
    drawOnPage(menu);
    // Both unselected items are 250 wide with a gap of 20, so they start at 348 and 348 + 270 =
    // 618; half of 250 leads to their middles.
    EXPECT_EQ(rgbAt(348 + 125, 400), rgb(kIcon));
    EXPECT_EQ(rgbAt(618 + 125, 400), rgb(kOtherIcon));
    // The game-type badge and the count beside it, under the title.
    EXPECT_EQ(rgbAt(42, 181), rgb(kBadge));
    // The count is drawn twice for the selected item, in two fonts and colours. The Snake items
    // have no sub-label, so both texts belong to the first item.
    EXPECT_TRUE(uitest::drewText(gListFontSubtxt, "12 Games", gListColorTxt));
    EXPECT_TRUE(uitest::drewText(gListFontSubtxtSel, "12 Games", gListColorSubtxt));
}

}  // namespace
