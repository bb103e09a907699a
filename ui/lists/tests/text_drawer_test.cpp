// The text list drawer on a theme of one-colour pictures: the page kept
// around the selection, row backgrounds, numbers, stars, label icons,
// truncation, the search highlight, the big picture and the counter.
#include "cache.h"
#include "langutil.h"
#include "list_rows.h"
#include "pinyin.h"
#include "skin.h"
#include "text_draw.h"
#include "text_menu.h"
#include "theme_fixture.h"
#include "theme_path.h"
#include "ui_test_support.h"
#include "zorvik_action.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Each picture of the theme has a colour of its own, so a single pixel tells which picture, if
// any, was drawn there. The top byte is alpha and is left out of the comparisons.
constexpr uint32_t kPage = 0xFF101010;
constexpr uint32_t kSel = 0xFF20A040;
constexpr uint32_t kNormal = 0xFF202060;
constexpr uint32_t kStar = 0xFFE0C000;
constexpr uint32_t kSortSel = 0xFF30F0F0;
constexpr uint32_t kSortNormal = 0xFF803030;
constexpr uint32_t kPlaceholder = 0xFF404040;
constexpr uint32_t kRowDefault = 0xFF505000;

// File, width, height and colour. The sizes matter as much as the colours: the expected pixels
// below are worked out from backgrounds of 1260 x 72 and a star of 32 x 32.
const std::vector<uitest::SolidPicture> kPictures = {
    {"skin/bg.png", 1280, 720, kPage},
    {"skin/row-sel.png", 1260, 72, kSel},
    {"skin/row-normal.png", 1260, 72, kNormal},
    {"skin/icon-star.png", 32, 32, kStar},
    {"skin/list-item-1line-sort-bg-f.png", 1260, 72, kSortSel},
    {"skin/list-item-1line-sort-bg-n.png", 1260, 72, kSortNormal},
    {"skin/ic-game-580.png", 400, 300, kPlaceholder},
    {"skin/ic-game-530.png", 100, 75, kRowDefault},
};

// gThemePath is a malloc'd string that is freed here, so a pointer to the old path is dead after
// this call. Copy the path first if it is to be put back.
void setThemePath(const std::string& path) {
    free(gThemePath);
    gThemePath = strdup(path.c_str());
}

uint32_t rgbAt(int x, int y) { return uitest::pixelAt(x, y) & 0xFFFFFF; }
uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFF; }

// An action with a fixed picture and a fixed result, the same for dowork and dowork2, so select()
// and xselect() can be checked with one object.
class PictureAction : public Action {
public:
    explicit PictureAction(std::string picture, int result = -1)
        : Action(-1), mPicture(std::move(picture)), mResult(result) {}
    int dowork(void*) override { return mResult; }
    int dowork2(void*) override { return mResult; }
    std::string getImgPath() override { return mPicture; }
    std::string mPicture;
    int mResult;
};

// Gives a list of six rows to the page whose rows have no action. The caller has to delete the
// list.
TextMenu* listOf(int rows, const char* sel = "skin/row-sel.png", const char* normal = "skin/row-normal.png") {
    auto* list = new TextMenu(sel, normal, 6, 0);
    for (int i = 0; i < rows; ++i) {
        list->mItemList.push_back(new TextMenuItem(("row " + std::to_string(i)).c_str(), nullptr, false));
    }
    return list;
}

// Goes straight to the item vector with no range check; the row still belongs to the list.
TextMenuItem* rowOf(TextMenu& list, int index) { return static_cast<TextMenuItem*>(list.mItemList[index]); }

class Drawer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startSolidTheme("/tmp/drawer", kPictures));
        initLang();
        // The search by initials needs this map, so it is filled before a list is drawn with a
        // search text.
        InitPinYinMap();
    }
    void SetUp() override {
        uitest::clearScreen(kPage);
        // Texts cached by an earlier test could otherwise be taken for texts drawn by this one.
        clearTextCache();
    }
};

TEST(RowHeight, SharesTheHeightOutAndNeverGoesBelowZero) {
    // The height is shared out after taking off the gaps between rows, one fewer than there are
    // rows: (580 - 5 * 10) / 6 = 88, and 580 / 6 = 96 without gaps, the rest dropped. No rows
    // gives 0 instead of a division by zero, and in the last case 100 - 2 * 60 is negative, which
    // also becomes 0.
    EXPECT_EQ(listRowHeight(580, 0, 6), 96);
    EXPECT_EQ(listRowHeight(580, 10, 6), 88);
    EXPECT_EQ(listRowHeight(580, 0, 0), 0);
    EXPECT_EQ(listRowHeight(100, 60, 3), 0);  // the spacing alone is higher than the list
}

TEST_F(Drawer, PageFollowsTheSelection) {
    // The page and selection before a draw, and what the draw has to make of them. Page ends are
    // inclusive.
    struct Case {
        int rows, start, end, cur;
        int wantStart, wantEnd, wantCur;
    };
    // The page moves just far enough to hold the selection. Selection 9 below page 0-5 becomes the
    // last row shown, 9 - 5 = 4 to 9; selection 2 above page 4-9 becomes the first, 2 to 7. A
    // selection outside the list is first brought to the nearest row, so 7 in a list of 5 becomes
    // 4 and -1 becomes 0.
    const Case cases[] = {
        {3, 0, 0, 0, 0, 2, 0},    // a short list shows what it has
        {20, 0, 5, 9, 4, 9, 9},   // moved below the page
        {20, 4, 9, 2, 2, 7, 2},   // moved above it
        {5, 0, 5, 7, 0, 4, 4},    // rows removed under the selection
        {10, 0, 0, -1, 0, 5, 0},  // moved up in a list that was empty
        {20, 14, 19, 19, 14, 19, 19},
    };
    for (const Case& c : cases) {
        TextMenu* list = listOf(c.rows);
        list->mPageStartPos = c.start;
        list->mPageEndPos = c.end;
        list->mCurrentPos = c.cur;
        list->draw();
        EXPECT_EQ(list->mPageStartPos, c.wantStart) << c.rows << " " << c.cur;
        EXPECT_EQ(list->mPageEndPos, c.wantEnd) << c.rows << " " << c.cur;
        EXPECT_EQ(list->mCurrentPos, c.wantCur) << c.rows << " " << c.cur;
        delete list;
    }
}

TEST_F(Drawer, BackgroundsNumbersAndStars) {
    TextMenu* list = listOf(12);
    // Row 7 is the sixth row shown, so its top is at 80 + 5 * 96, and row 3 is the second, at 80 +
    // 1 * 96. The pixel checks below count from these tops.
    list->mCurrentPos = 7;  // page 2..7
    list->mPageStartPos = 2;
    list->mPageEndPos = 7;
    rowOf(*list, 7)->favourite = true;
    rowOf(*list, 3)->favourite = true;
    list->draw();
    // Rows are 96 high; the 72-high backgrounds sit 12 down, 10 in.
    EXPECT_EQ(rgbAt(10, 80 + 5 * 96 + 12), rgb(kSel));
    EXPECT_EQ(rgbAt(1269, 80 + 5 * 96 + 83), rgb(kSel));
    EXPECT_EQ(rgbAt(1270, 80 + 5 * 96 + 40), rgb(kPage));
    EXPECT_EQ(rgbAt(9, 80 + 5 * 96 + 40), rgb(kPage));
    EXPECT_EQ(rgbAt(10, 80 + 11), rgb(kPage));
    EXPECT_EQ(rgbAt(600, 80 + 1 * 96 + 40), rgb(kNormal));
    // Stars: background width - star - 20 from the list's left edge, centred.
    EXPECT_EQ(rgbAt(1208, 80 + 5 * 96 + 32), rgb(kStar));
    EXPECT_EQ(rgbAt(1239, 80 + 5 * 96 + 63), rgb(kStar));
    EXPECT_EQ(rgbAt(1207, 80 + 5 * 96 + 32), rgb(kSel));
    EXPECT_EQ(rgbAt(1220, 80 + 1 * 96 + 48), rgb(kStar));
    // Row 4 is not a favourite, so the place where a star would be shows the plain background.
    EXPECT_EQ(rgbAt(1220, 80 + 2 * 96 + 48), rgb(kNormal));
    EXPECT_TRUE(uitest::drewText(gListFontSubtxt, "0007", gListColorSeq));
    EXPECT_TRUE(uitest::drewText(gListFontSubtxt, "0003", gListColorSeq));
    EXPECT_TRUE(uitest::drewText(gListFontTxt, "row 7", gListColorTxt));
    EXPECT_TRUE(uitest::drewText(gStatFont, "12", gStatColorTxt));
    EXPECT_TRUE(uitest::drewText(gStatFont, "8/", gStatColorTxt));
    // The counter ends at x 1256.
    SDL_Rect counter = uitest::inkBox(SDL_Rect{640, 671, 640, 49}, kPage);
    // The drawn pixels are measured, not the text box. A glyph may leave a little room at its
    // right side, hence a range of a few pixels instead of one exact value.
    EXPECT_LE(counter.x + counter.w, 1256);
    EXPECT_GE(counter.x + counter.w, 1250);
    delete list;
}

TEST_F(Drawer, UnfocusedListKeepsTheCurrentRowsStarAgainstTheSelectedBackground) {
    // A selected background narrower than the normal one shows where the
    // current row's star is placed.
    uitest::writePng("../res/skin/row-sel-narrow.png", 900, 72, 4, kSel);
    TextMenu* list = listOf(3, "skin/row-sel-narrow.png");
    // Without focus the current row gets the normal background, yet its star is still placed by
    // the width of the selected one: 900 - 32 - 20 = 848. By the normal width it would stand at
    // 1208.
    list->mFocused = false;
    rowOf(*list, 0)->favourite = true;
    list->draw();
    EXPECT_EQ(rgbAt(600, 80 + 48), rgb(kNormal));  // no selected background
    EXPECT_EQ(rgbAt(900 - 52 + 10, 80 + 48), rgb(kStar));
    delete list;
}

TEST_F(Drawer, ARowNarrowerThanItsPictureKeepsThePicturesEndAndStar) {
    // A 1260-wide picture whose last 16 columns are the star's colour.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 1260, 72, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(image, nullptr, kSel);
    // The marked columns show which part of the picture survives when the row is narrower: a plain
    // cut at the right would lose them.
    SDL_Rect end = {1244, 0, 16, 72};
    SDL_FillRect(image, &end, kSortNormal);
    ASSERT_EQ(IMG_SavePNG(image, "../res/skin/row-sel-ended.png"), 0);
    SDL_FreeSurface(image);
    TextMenu* list = listOf(3, "skin/row-sel-ended.png");
    // A height of 288 for three rows keeps the row height at 96, so the offsets are those of the
    // other tests. Only the width is smaller, 848 against the picture's 1260.
    SDL_Rect rect = {0, 80, 848, 288};
    list->updateRectAndNum(rect, 3);
    rowOf(*list, 0)->favourite = true;
    list->draw();
    // The row ends at 10 + 848 with the picture's own end, nothing beyond.
    EXPECT_EQ(rgbAt(841, 80 + 48), rgb(kSel));
    // The row shown covers x 10 to 857, and the 16 marked columns are its last ones, 842 to 857.
    EXPECT_EQ(rgbAt(842, 80 + 48), rgb(kSortNormal));
    EXPECT_EQ(rgbAt(857, 80 + 48), rgb(kSortNormal));
    EXPECT_EQ(rgbAt(858, 80 + 48), rgb(kPage));
    // The star sits against the end of the row shown, not of the picture.
    EXPECT_EQ(rgbAt(848 - 52 + 1, 80 + 48), rgb(kStar));
    EXPECT_EQ(rgbAt(848 - 20 + 1, 80 + 48), rgb(kSel));
    delete list;
}

TEST_F(Drawer, NumbersStopAt9999) {
    // One row object answers for all 12000 positions, which saves building them. It is a member
    // and not in mItemList, so the list does not delete it.
    struct Big : public TextMenu {
        Big() : TextMenu(nullptr, nullptr, 6, 0) {}
        void* getItemByIndex(int) override { return &mRow; }
        int getListNum() override { return 12000; }
        TextMenuItem mRow{"x", nullptr, false};
    } list;
    list.mCurrentPos = 9997;
    // The page runs across the limit: positions up to 10001 are drawn, but 10000 must not appear
    // as a number.
    list.mPageStartPos = 9996;
    list.mPageEndPos = 10001;
    list.draw();
    EXPECT_TRUE(uitest::drewText(gListFontSubtxt, "9998", gListColorSeq));
    EXPECT_TRUE(uitest::drewText(gListFontSubtxt, "9999", gListColorSeq));
    EXPECT_FALSE(uitest::drewText(gListFontSubtxt, "10000", gListColorSeq));
}

TEST_F(Drawer, EmptyAndLoadingRows) {
    TextMenu* empty = listOf(0);
    empty->draw();
    EXPECT_TRUE(uitest::drewText(gListFontTxt, "None", gListColorTxt));
    // With no rows, the text is centred on the whole screen; the middle of its drawn pixels is
    // compared with a tolerance, since glyphs don't fill their box evenly.
    SDL_Rect whole = uitest::inkBox(SDL_Rect{0, 0, 1280, 720}, kPage);
    EXPECT_NEAR(whole.x + whole.w / 2, 640, 3);
    EXPECT_NEAR(whole.y + whole.h / 2, 360, 12);
    uitest::clearScreen(kPage);
    // With this flag the text is centred in the list's own area instead: the middle of a 400 wide
    // rectangle at x 0 is 200. The screen is cleared first, or the earlier text would be measured
    // along with it.
    empty->mEmptyTextInRect = true;
    empty->mRect = SDL_Rect{0, 0, 400, 200};
    empty->draw();
    SDL_Rect inRect = uitest::inkBox(SDL_Rect{0, 0, 1280, 720}, kPage);
    EXPECT_NEAR(inRect.x + inRect.w / 2, 200, 3);
    delete empty;

    // Claims three rows but has none to give, like a list whose rows are still being fetched. It
    // must show "Loading" and not "None", and choosing a row must not follow the null pointer.
    struct Fetching : public TextMenu {
        Fetching() : TextMenu(nullptr, nullptr, 6, 0) {}
        void* getItemByIndex(int) override { return nullptr; }
        int getListNum() override { return 3; }
    } fetching;
    fetching.draw();
    EXPECT_TRUE(uitest::drewText(gListFontTxt, "Loading", gListColorTxt));
    EXPECT_EQ(fetching.select(), -1);
    EXPECT_EQ(fetching.xselect(), -1);
}

TEST_F(Drawer, LongLabelsEndInDotsAndIconsNarrowTheBox) {
    const std::string label = "The Legend of a Very Long Title That Never Ends In Any List At All";
    TextMenu* list = listOf(0);
    list->mItemList.push_back(new TextMenuItem(label.c_str(), nullptr, false));
    list->draw();
    // The same function that cuts the label supplies the expected length, so the test doesn't
    // depend on the font. With numbers drawn the text has 1280 - 120 = 1160 pixels.
    const int k = getTruncateLen(gListFontTxt, label.c_str(), 1280 - 120);
    ASSERT_GT(k, 0);
    EXPECT_TRUE(uitest::drewText(gListFontTxt, label.substr(0, k) + "...", gListColorTxt));

    // The label cut at its first length is still cached, and the cache has to be emptied before
    // looking for the second cut.
    clearTextCache();
    list->setDrawNum(false);
    ZorvikSurface* icon = LoadZorvikSurface(gThemePath, "skin/icon-star.png");
    rowOf(*list, 0)->labelicon = icon;
    list->draw();
    // The icon stands at the box's left, centred; the box loses its width.
    EXPECT_EQ(rgbAt(30, 80 + 32), rgb(kStar));
    // Without numbers the box is 1280 - 60 = 1220 wide, and the icon takes its own 32 pixels and a
    // gap of 5, leaving 1183. The check below makes sure that this really shortens the label;
    // otherwise a list that ignored the icon would pass too.
    const int k2 = getTruncateLen(gListFontTxt, label.c_str(), 1280 - 60 - 32 - 5);
    EXPECT_LT(k2, getTruncateLen(gListFontTxt, label.c_str(), 1280 - 60));
    EXPECT_TRUE(uitest::drewText(gListFontTxt, label.substr(0, k2) + "...", gListColorTxt));
    delete list;
    // The row only borrows the icon, so the test deletes it, and does so after the list that still
    // points at it.
    delete icon;
}

TEST_F(Drawer, SearchHighlight) {
    const SDL_Color text = gListColorTxt;
    const SDL_Color hit = gHighlightColor;
    // pieces lists the label as it should be drawn, cut into separately coloured texts from left
    // to right.
    struct Case {
        const char* name;
        const char* label;
        const char* file;
        const char* search;
        std::vector<std::pair<std::string, bool>> pieces;  // text, highlighted
    };
    // A hit keeps the spelling of the label: searching "MAR" highlights "Mar". If only the file
    // name matches, it is added in brackets after the label, so that there is something to
    // highlight. Without any hit the label stays in one piece.
    const Case cases[] = {
        {"two CJK characters by their initials",
         "\xE8\xA1\x97\xE6\x9C\xBA",
         "",
         "jj",
         {{"\xE8\xA1\x97\xE6\x9C\xBA", true}}},
        {"Latin in the middle, any case", "Super Mario", "", "MAR", {{"Super ", false}, {"Mar", true}, {"io", false}}},
        {"only in the file name",
         "Street Fighter",
         "sf2.zip",
         "sf2",
         {{"Street Fighter(", false}, {"sf2", true}, {".zip)", false}}},
        {"nowhere", "Tetris", "tetris.gb", "zz", {{"Tetris", false}}},
    };
    for (const Case& c : cases) {
        clearTextCache();
        TextMenu* list = listOf(0);
        auto* row = new TextMenuItem(c.label, nullptr, false);
        row->filename = c.file;
        // The initials come in a buffer the caller has to free, which is done as soon as the row
        // has them.
        char* initials = GetPinyinInitials2(c.file);
        row->opy = initials;
        free(initials);
        list->mItemList.push_back(row);
        list->mSearchStr = c.search;
        list->draw();
        for (const auto& piece : c.pieces) {
            EXPECT_TRUE(uitest::drewText(gListFontTxt, piece.first, piece.second ? hit : text))
                << c.name << ": " << piece.first;
        }
        delete list;
    }
}

TEST_F(Drawer, HighlightNeverFallsOnTheDots) {
    // The hit starts right where the label is cut, under the dots.
    const int k = getTruncateLen(gListFontTxt, std::string(200, 'a').c_str(), 1280 - 120);
    ASSERT_GT(k, 0);
    const std::string label = std::string(k, 'a') + "qqq" + std::string(50, 'a');
    // Changing the letters after the cut could have moved it; if it did, the hit would no longer
    // lie under the dots and the test would prove nothing.
    ASSERT_EQ(getTruncateLen(gListFontTxt, label.c_str(), 1280 - 120), k);
    TextMenu* list = listOf(0);
    list->mItemList.push_back(new TextMenuItem(label.c_str(), nullptr, false));
    list->mSearchStr = "qqq";
    list->draw();
    EXPECT_TRUE(uitest::drewText(gListFontTxt, std::string(k, 'a') + "...", gListColorTxt));
    // The hit is completely hidden, so no highlighted piece may be drawn in its place.
    EXPECT_FALSE(uitest::drewText(gListFontTxt, "...", gHighlightColor));
    delete list;
}

TEST_F(Drawer, SecondLineUnderTheLabel) {
    TextMenu* list = listOf(0);
    auto* row = new TextMenuItem("Contra", nullptr, false);
    row->havesubtext = true;
    row->subtext = "FC";
    list->mItemList.push_back(row);
    list->draw();
    EXPECT_TRUE(uitest::drewText(gListFontSubtxt, "FC", gListColorSubtxt));
    const int txtH = TTF_FontHeight(gListFontTxt);
    // The two lines are measured in separate strips that meet at y 140, that is 60 down the row,
    // where the label ends. The second line ends 90 down. Row 0 is selected, so its background
    // colour is what counts as empty.
    SDL_Rect label = uitest::inkBox(SDL_Rect{95, 92, 600, 48}, rgb(kSel));
    EXPECT_GE(label.y, 80 + 60 - txtH);
    EXPECT_LE(label.y + label.h, 80 + 60);
    SDL_Rect sub = uitest::inkBox(SDL_Rect{95, 140, 600, 30}, rgb(kSel));
    EXPECT_GE(sub.y, 80 + 90 - TTF_FontHeight(gListFontSubtxt));
    delete list;
}

TEST_F(Drawer, SelectHandsBackTheActionsCode) {
    TextMenu* list = listOf(0);
    // An action's -5 reaches the caller as -1, while 56 comes through as it is. A row without an
    // action also answers -1.
    list->mItemList.push_back(new TextMenuItem("a", new PictureAction("", -5), true));
    list->mItemList.push_back(new TextMenuItem("b", new PictureAction("", 56), true));
    list->mItemList.push_back(new TextMenuItem("c", nullptr, false));
    EXPECT_EQ(list->select(), -1);
    EXPECT_EQ(list->xselect(), -1);
    list->mCurrentPos = 1;
    EXPECT_EQ(list->select(), 56);
    list->mCurrentPos = 2;
    EXPECT_EQ(list->select(), -1);
    delete list;
}

TEST_F(Drawer, BigPictureFitsItsBox) {
    struct Case {
        int w, h;
        SDL_Rect shown;
    };
    // Centred across the box; from its top down (a picture lower than the
    // box does not float in its middle).
    const Case cases[] = {
        {1600, 1200, {868, 80, 400, 300}},
        {200, 580, {968, 80, 200, 580}},
        {400, 580, {868, 80, 400, 580}},
        {100, 1000, {1039, 80, 58, 580}},
    };
    for (const Case& c : cases) {
        const std::string path = "/tmp/drawer/big-" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
        uitest::writePng(path, c.w, c.h, 3, 0xFFC03030);
        TextMenu* list = listOf(0);
        list->mItemList.push_back(new TextMenuItem("g", new PictureAction(path), true));
        list->setDrawThumb(true);
        list->setDrawStatNum(false);
        uitest::clearScreen(kPage);
        list->draw();
        const SDL_Rect& want = c.shown;
        EXPECT_EQ(rgbAt(want.x, want.y), 0xC03030u) << c.w << "x" << c.h;
        EXPECT_EQ(rgbAt(want.x + want.w - 1, want.y + want.h - 1), 0xC03030u) << c.w << "x" << c.h;
        EXPECT_NE(rgbAt(want.x - 1, want.y + want.h / 2), 0xC03030u) << c.w << "x" << c.h;
        // A picture that fills the box down to y 660 has no row of the box left beneath it to
        // check.
        if (want.y + want.h < 660) {
            EXPECT_NE(rgbAt(want.x, want.y + want.h), 0xC03030u) << c.w << "x" << c.h;
        }
        // The placeholder is for rows without a picture: none of it shows round one.
        int placeholder = 0;
        for (int y = 80; y < 380; ++y) {
            for (int x = 868; x < 1268; ++x) placeholder += rgbAt(x, y) == rgb(kPlaceholder);
        }
        EXPECT_EQ(placeholder, 0) << c.w << "x" << c.h;
        delete list;
    }
}

TEST_F(Drawer, AFrameThatRedrawsTheSameRowsRendersAndDecodesNothing) {
    uitest::writePng("/tmp/drawer/exact.png", 400, 580, 4, 0xFFC03030);
    uitest::writePng("/tmp/drawer/row-pic.png", 120, 120, 4, 0xFF00C0C0);
    TextMenu* list = listOf(0);
    for (int i = 0; i < 8; ++i) {
        list->mItemList.push_back(new TextMenuItem(("game " + std::to_string(i)).c_str(),
                                                   new PictureAction("/tmp/drawer/row-pic.png"), true));
    }
    list->mItemList.push_back(new TextMenuItem("exact", new PictureAction("/tmp/drawer/exact.png"), true));
    // With the last of nine rows selected, the page holds rows 3 to 8: five share one picture and
    // the last has the exact-size one, which is also the big picture.
    list->mCurrentPos = 8;
    list->setDrawNum(false);
    list->mDrawItemThumb = true;
    list->setDrawThumb(true);
    std::string first;
    {
        uitest::LogCapture log;
        list->draw();
        first = log.text();
    }
    EXPECT_EQ(first.find("copy 400x580"), std::string::npos);  // the exact size is taken as it is
    // The count after the first draw is the yardstick: if the second draw had to render a text
    // again under a new key, the cache would grow.
    const int texts = gTextSurfaceCache.size();
    std::string second;
    {
        uitest::LogCapture log;
        // Nothing has changed since the first draw, so every picture must come from the list's
        // caches; the log must show no new scaling.
        list->draw();
        second = log.text();
    }
    EXPECT_EQ(gTextSurfaceCache.size(), texts);
    EXPECT_EQ(second.find("thumb3bytes"), std::string::npos) << second;
    EXPECT_EQ(list->mIconCache.size(), 2);  // one per path shown
    delete list;
}

TEST_F(Drawer, BigPictureThatDoesNotLoadLeavesThePlaceholder) {
    TextMenu* list = listOf(0);
    list->mItemList.push_back(new TextMenuItem("g", new PictureAction("/tmp/drawer/none.png"), true));
    list->setDrawThumb(true);
    list->draw();
    // The placeholder's own 400 x 300 is checked at its first and last corner, and the space
    // beneath it must stay the page's colour.
    EXPECT_EQ(rgbAt(868, 80), rgb(kPlaceholder));
    EXPECT_EQ(rgbAt(1267, 379), rgb(kPlaceholder));
    EXPECT_EQ(rgbAt(1000, 400), rgb(kPage));
    EXPECT_EQ(list->mIconCacheBig.size(), 2);  // placeholder and the empty entry
    list->draw();
    // The failed path keeps an entry without a picture. A second draw finds it there and adds
    // nothing, so a broken file is not entered anew at every frame.
    EXPECT_EQ(list->mIconCacheBig.size(), 2);
    delete list;
}

TEST_F(Drawer, RowPictures) {
    uitest::writePng("/tmp/drawer/row.png", 180, 180, 4, 0xFF00C0C0);
    TextMenu* list = listOf(0);
    list->mItemList.push_back(new TextMenuItem("with", new PictureAction("/tmp/drawer/row.png"), true));
    list->mItemList.push_back(new TextMenuItem("broken", new PictureAction("/tmp/drawer/none.png"), true));
    list->mItemList.push_back(new TextMenuItem("without", nullptr, false));
    list->mDrawItemThumb = true;
    // Numbers and row pictures share the place at the left of the row, and numbers win, even with
    // mDrawItemThumb set.
    list->draw();
    EXPECT_EQ(rgbAt(32, 95), rgb(kSel));  // numbers drawn: no pictures
    list->setDrawNum(false);
    list->draw();
    // 90 x 90 at the box's left, centred in the 96-high row.
    EXPECT_EQ(rgbAt(30, 83), 0x00C0C0u);
    EXPECT_EQ(rgbAt(119, 172), 0x00C0C0u);
    EXPECT_EQ(rgbAt(120, 128), rgb(kSel));
    // A picture that fails to load and a row without an action look the same, both with the
    // theme's default row picture. The point probed is the middle of the picture's place: x 30 +
    // 45, and 48 down the row.
    EXPECT_EQ(rgbAt(75, 96 + 128), rgb(kRowDefault));
    EXPECT_EQ(rgbAt(75, 2 * 96 + 128), rgb(kRowDefault));
    delete list;
}

TEST_F(Drawer, ThemeChangeBringsTheNewThemesListBackgrounds) {
    TextMenu* list = listOf(3);
    TextMenu* bare = listOf(3, nullptr, nullptr);
    // A copy, not the pointer: setThemePath frees the old string.
    const std::string original = gThemePath;
    // The same folder by another name is another theme to the list.
    setThemePath("../res/./");
    list->refresh();
    bare->refresh();
    list->draw();
    // The list was built with row-sel and row-normal. After the refresh it shows the theme's two
    // sort backgrounds in their place, for the selected and the other rows.
    EXPECT_EQ(rgbAt(600, 80 + 48), rgb(kSortSel));
    EXPECT_EQ(rgbAt(600, 80 + 96 + 48), rgb(kSortNormal));
    // The bare list paints no background, so without this the rows of the first list would still
    // be on the screen and be taken for its own.
    uitest::clearScreen(kPage);
    bare->draw();
    EXPECT_EQ(rgbAt(600, 80 + 48), rgb(kPage));  // none before, none after
    // The path is a global, and the tests that follow expect the theme set up for the suite.
    setThemePath(original);
    delete list;
    delete bare;
}

}  // namespace
