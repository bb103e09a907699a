// The settings page and its four rows on a theme of one-colour pictures:
// which key reaches which row, handler and action, the codes handed up,
// the page window, and where each picture and text lands in a row.
#include "setting_menu.h"
#include "langutil.h"
#include "setting_pictures.h"
#include "skin.h"
#include "text_draw.h"
#include "theme_fixture.h"
#include "theme_path.h"
#include "ui_test_support.h"
#include "zorvik_action.h"
#include "zorvik_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each picture has a colour of its own, so a single pixel tells which one was drawn on top at that
// place.
constexpr uint32_t kPage = 0xFF101010;
constexpr uint32_t kSel = 0xFF20A040;
constexpr uint32_t kNormal = 0xFF202060;
constexpr uint32_t kLeft = 0xFFF00000;
constexpr uint32_t kLeftN = 0xFF800000;
constexpr uint32_t kRight = 0xFF00F000;
constexpr uint32_t kRightN = 0xFF008000;
constexpr uint32_t kField = 0xFF0000F0;
constexpr uint32_t kOn = 0xFFF0F000;
constexpr uint32_t kOff = 0xFF606060;
constexpr uint32_t kTick = 0xFFF000F0;

// The row backgrounds are as large as a row's rectangle, 1260 by 96, so they fill it without a
// gap; the other sizes give whole numbers when centred in 96 pixels.
const std::vector<uitest::SolidPicture> kPictures = {
    {"skin/bg.png", 1280, 720, kPage},
    {"skin/bg-list-long-a.png", 1260, 96, kSel},
    {"skin/bg-list-long-n.png", 1260, 96, kNormal},
    {"skin/ic-left-arrow-a.png", 32, 32, kLeft},
    {"skin/ic-left-arrow-n.png", 32, 32, kLeftN},
    {"skin/ic-right-arrow-a.png", 32, 32, kRight},
    {"skin/ic-right-arrow-n.png", 32, 32, kRightN},
    {"skin/bg-setting-textfield.png", 460, 64, kField},
    {"skin/sw-on.png", 80, 40, kOn},
    {"skin/sw-off.png", 80, 40, kOff},
    {"skin/tick-focused.png", 40, 40, kTick},
};

// The rows' rectangle: the list's, 10 pixels in, 96 high, from y 80.
constexpr int kX = 10;
constexpr int kW = 1260;
// Counts from the top of the visible window, not of the list: after scrolling, place 0 holds a
// later row.
int rowTop(int row) { return 80 + 96 * row; }

// Drops the alpha byte, as rgb does for the expected colour, so that only the visible colour is
// compared.
uint32_t rgbAt(int x, int y) { return uitest::pixelAt(x, y) & 0xFFFFFF; }
uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFF; }

// What the fakes of one row report. A handler and an action may share a record, in which case
// deleted counts both. It lies outside the fakes because it is read after they are gone.
struct Record {
    std::vector<int> keys;
    int saves = 0;
    int deleted = 0;
    int switchSets = 0;
    int actions = 0;
    void* actionArg = nullptr;
};

// Changes nothing on LEFT or RIGHT but notes the key, so a test can check both which keys came
// through and their order.
class FakeValue : public ValueHandler {
public:
    FakeValue(Record& record, std::string shown) : mRecord(record), mShown(std::move(shown)) {}
    ~FakeValue() override { ++mRecord.deleted; }
    int changeValue(int key) override {
        mRecord.keys.push_back(key);
        return 1;
    }
    int saveValue() override {
        // Saved while the handler still lives.
        EXPECT_EQ(mRecord.deleted, 0);
        return ++mRecord.saves;
    }
    const char* getShowValue() override { return mShown.c_str(); }
    Record& mRecord;
    std::string mShown;
};

// Keeps a real state, since the row works out the new value by inverting what getValue returns.
class FakeSwitch : public SwitchHandler {
public:
    explicit FakeSwitch(Record& record, bool on = false) : mRecord(record), mOn(on) {}
    ~FakeSwitch() override { ++mRecord.deleted; }
    bool getValue() override { return mOn; }
    int setValue(bool on) override {
        ++mRecord.switchSets;
        mOn = on;
        return 1;
    }
    int saveValue() override { return ++mRecord.saves; }
    Record& mRecord;
    bool mOn;
};

// Returns a result chosen by the test, to follow it through select and eventHandling, and keeps
// the argument it was called with.
class FakeAction : public Action {
public:
    FakeAction(Record& record, int result) : Action(-1), mRecord(record), mResult(result) {}
    ~FakeAction() override { ++mRecord.deleted; }
    int dowork(void* arg) override {
        ++mRecord.actions;
        mRecord.actionArg = arg;
        return mResult;
    }
    Record& mRecord;
    int mResult;
};

// A row that notes where and how the page asked it to draw.
class PlacedRow : public ItemDrawable {
public:
    // All rows of a test share one list, so its entries stand in drawing order and its size is the
    // number of rows drawn.
    explicit PlacedRow(std::vector<std::pair<SDL_Rect, bool>>& seen) : mSeen(seen) {}
    void draw(SDL_Rect& rect, bool focused) override { mSeen.push_back({rect, focused}); }
    std::vector<std::pair<SDL_Rect, bool>>& mSeen;
};

class SettingPage : public ::testing::Test {
protected:
    // Runs once for the whole suite, as the theme and the language are the same for all of its
    // tests.
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startSolidTheme("/tmp/settingpage", kPictures));
        initLang();
    }
    // Events, screen and cached texts outlive a test, so each one starts by clearing what the last
    // may have left.
    void SetUp() override {
        uitest::drainEvents();
        uitest::clearScreen(kPage);
        clearTextCache();
    }
    // Drains first, so that the one event eventHandling takes is the code given here, and pushes
    // before the call because the page waits for an event.
    int press(SettingMenu& page, int code) {
        uitest::drainEvents();
        uitest::pushCode(code);
        return page.eventHandling();
    }
    // Clears first, so that pixels of an earlier draw cannot satisfy a check.
    void drawPage(SettingMenu& page) {
        uitest::clearScreen(kPage);
        page.draw();
    }
};

// One page with a row of each kind that matters for A: an action only, a value with an action, a
// switch, and a value without an action. DOWN walks through them in that order.
TEST_F(SettingPage, KeysReachTheRowThenItsAction) {
    ValueRowPictures pictures;
    SwitchPictures switches;
    // Declared before the page and so destroyed after it: the page's destructor deletes the fakes,
    // which still write to these records.
    Record item, value, toggle, plain;
    SettingMenu page;
    SettingItem* itemRow = page.addActionRow(STRING_POWER_OFF, new FakeAction(item, 0));
    page.addValueRow(STRING_VOLUME, new FakeValue(value, "7/20"), pictures.look(), new FakeAction(value, 0));
    page.addSwitchRow(STRING_NETPLAY, new FakeSwitch(toggle), switches);
    page.addValueRow(STRING_BRIGHTNESS, new FakeValue(plain, "6/10"), pictures.look());

    EXPECT_EQ(press(page, KEY_A), 0);  // the action's result
    EXPECT_EQ(item.actions, 1);
    EXPECT_EQ(item.actionArg, itemRow);  // the row is the action's argument
    // LEFT on a label row is dropped without running its action: the count below goes from 1 to 2
    // through Y alone.
    EXPECT_EQ(press(page, KEY_LEFT), -1);
    EXPECT_EQ(press(page, KEY_Y), 0);  // Y is A
    EXPECT_EQ(item.actions, 2);

    press(page, KEY_DOWN);
    EXPECT_EQ(press(page, KEY_RIGHT), -1);
    EXPECT_EQ(press(page, KEY_LEFT), -1);
    // The order shows that the key itself is passed on, not just the fact that one was pressed.
    EXPECT_EQ(value.keys, (std::vector<int>{KEY_RIGHT, KEY_LEFT}));
    EXPECT_EQ(press(page, KEY_A), 0);  // a value row declines A: its action runs
    EXPECT_EQ(value.actions, 1);

    press(page, KEY_DOWN);
    // The page turns Y into A before the row sees it, so A arrives twice and LEFT and RIGHT once
    // each.
    for (int key : {KEY_A, KEY_Y, KEY_LEFT, KEY_RIGHT}) press(page, key);
    EXPECT_EQ(toggle.switchSets, 4);  // every one inverts, none runs select
    EXPECT_EQ(toggle.actions, 0);

    press(page, KEY_DOWN);
    // The value row declines A, and select finds no action, so -1 comes back without the handler
    // being asked to change anything.
    EXPECT_EQ(press(page, KEY_A), -1);  // no action: nothing
    EXPECT_TRUE(plain.keys.empty());
    EXPECT_EQ(press(page, KEY_DOWN), -1);
    EXPECT_EQ(page.mCurrentPos, 0);  // the last row wraps to the first
    EXPECT_EQ(press(page, KEY_UP), -1);
    EXPECT_EQ(page.mCurrentPos, 3);  // and the first to the last
}

// The codes up to the storage ones come back as a result of their own, before a row is looked up;
// the last four reach the row part of eventHandling and fall to its default.
TEST_F(SettingPage, CodesHandedUpAndIgnored) {
    SettingMenu page;
    Record record;
    page.addActionRow(STRING_POWER_OFF, new FakeAction(record, 0));
    struct Case {
        int code;
        int result;
    } cases[] = {
        {KEY_B, EVENT_CLOSE_WINDOW},
        {KEY_X, EVENT_CLOSE_WINDOW},
        {KEY_MENU_KEY, KEY_MENU_KEY},
        {EVENT_REFRESH, EVENT_REFRESH},
        {EVENT_SDCARD_MOUNTED, EVENT_SDCARD_MOUNTED},
        {EVENT_SDCARD_UMOUNTED, EVENT_SDCARD_UMOUNTED},
        {EVENT_EXTUDISK_MOUNTED, EVENT_EXTUDISK_MOUNTED},
        {EVENT_EXTUDISK_UMOUNTED, EVENT_EXTUDISK_UMOUNTED},
        {KEY_START, -1},
        {KEY_HOTKEY1, -1},
        {EVENT_BATTERY, -1},
        {EVENT_WIFI_SCAN_END, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(press(page, c.code), c.result) << c.code;
    // The row has an action that would have counted, so 0 proves that none of these codes ran it.
    EXPECT_EQ(record.actions, 0);
}

// Three rows for the three outcomes of select: no action, a result passed on as it is, and a
// negative result reduced to -1.
TEST_F(SettingPage, AnActionsResultTravelsUp) {
    Record record;
    SettingMenu page;
    page.addActionRow(STRING_POWER_OFF, nullptr);
    page.addActionRow(STRING_POWER_OFF, new FakeAction(record, EVENT_POP_WINDOW));
    page.addActionRow(STRING_POWER_OFF, new FakeAction(record, -7));
    EXPECT_EQ(press(page, KEY_A), -1);
    press(page, KEY_DOWN);
    EXPECT_EQ(press(page, KEY_A), EVENT_POP_WINDOW);
    press(page, KEY_DOWN);
    EXPECT_EQ(press(page, KEY_A), -1);
    // The first and third rows both answered -1; the count of 2 shows that the third one did run
    // its action.
    EXPECT_EQ(record.actions, 2);
}

// With no current row the keys end before any cursor movement, so the position stays 0, while B is
// handled earlier and still closes the page.
TEST_F(SettingPage, AnEmptyPageIgnoresItsRowKeysButCloses) {
    SettingMenu page;
    for (int key : {KEY_A, KEY_Y, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}) EXPECT_EQ(press(page, key), -1) << key;
    EXPECT_EQ(page.mCurrentPos, 0);
    EXPECT_EQ(press(page, KEY_B), EVENT_CLOSE_WINDOW);
    drawPage(page);  // draws nothing, and survives
    // The point lies where a first row would be, between y 80 and 176, so the page colour there
    // means no background was painted.
    EXPECT_EQ(rgbAt(640, 120), rgb(kPage));
}

// Sets the cursor by hand and draws, because the window is worked out in draw and not when a key
// moves the cursor.
TEST_F(SettingPage, PageWindowFollowsTheCursor) {
    std::vector<std::pair<SDL_Rect, bool>> seen;
    SettingMenu page;
    for (int i = 0; i < 8; ++i) page.appendRow(new PlacedRow(seen));
    auto drawnRows = [&] {
        seen.clear();
        page.draw();
        return std::make_pair(page.mPageStartPos, page.mPageEndPos);
    };
    // The first draw opens the unset window to six rows, though the list has eight.
    EXPECT_EQ(drawnRows(), std::make_pair(0, 5));
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].first.x, kX);
    EXPECT_EQ(seen[0].first.w, kW);
    EXPECT_EQ(seen[0].first.h, 96);
    EXPECT_EQ(seen[2].first.y, rowTop(2));
    EXPECT_TRUE(seen[0].second);
    EXPECT_FALSE(seen[1].second);

    page.mCurrentPos = 5;
    EXPECT_EQ(drawnRows(), std::make_pair(0, 5));
    // One past the window's end scrolls by one row, not by a whole page.
    page.mCurrentPos = 6;
    EXPECT_EQ(drawnRows(), std::make_pair(1, 6));
    EXPECT_EQ(seen[0].first.y, rowTop(0));  // row 1 at the top
    // The sixth row drawn is row 6 of the list: the focus follows the list index, not the place on
    // the screen.
    EXPECT_TRUE(seen[5].second);
    // Still inside 1..6, so nothing scrolls until the cursor moves to 0.
    page.mCurrentPos = 1;
    EXPECT_EQ(drawnRows(), std::make_pair(1, 6));
    page.mCurrentPos = 0;
    EXPECT_EQ(drawnRows(), std::make_pair(0, 5));

    // Taken from the end, so that each index is still valid when its turn comes: eight rows become
    // five.
    page.removeItem(7);
    page.removeItem(6);
    page.removeItem(5);
    page.mCurrentPos = 6;  // rows went under the cursor
    // The cursor is first pulled back from 6 to 4, the last row; then the window's end is cut from
    // 5 to 4.
    EXPECT_EQ(drawnRows(), std::make_pair(0, 4));
    EXPECT_EQ(page.mCurrentPos, 4);
}

// The first row has the cursor and the second does not, so one draw shows both looks.
TEST_F(SettingPage, ValueRowArrowsFieldAndValue) {
    ValueRowPictures pictures;
    Record first, second;
    SettingMenu page;
    page.addValueRow(STRING_VOLUME, new FakeValue(first, "7/20"), pictures.look());
    page.addValueRow(STRING_BGM_VOLUME, new FakeValue(second, "3/20"), pictures.look());
    drawPage(page);

    const int y0 = rowTop(0), y1 = rowTop(1);
    EXPECT_EQ(rgbAt(kX + 5, y0 + 48), rgb(kSel));
    EXPECT_EQ(rgbAt(kX + 5, y1 + 48), rgb(kNormal));
    // Focused: the field from x + 745, 64 high and centred, under the arrows.
    EXPECT_EQ(rgbAt(kX + 745, y0 + 16), rgb(kField));
    // One pixel outside the field, to the left here and above on the next line, shows that it
    // starts exactly at 745 and 16.
    EXPECT_EQ(rgbAt(kX + 744, y0 + 16), rgb(kSel));
    EXPECT_EQ(rgbAt(kX + 745, y0 + 15), rgb(kSel));
    EXPECT_EQ(rgbAt(kX + 745, y0 + 32), rgb(kLeft));
    // The last pixel of the left arrow: 745 + 31 across and 32 + 31 down.
    EXPECT_EQ(rgbAt(kX + 776, y0 + 63), rgb(kLeft));
    EXPECT_EQ(rgbAt(kX + 1173, y0 + 32), rgb(kRight));
    // The field is 460 wide and reaches 1204, so it lies under the right arrow and shows just
    // before it.
    EXPECT_EQ(rgbAt(kX + 1172, y0 + 32), rgb(kField));
    // Unfocused: the normal arrows and no field.
    EXPECT_EQ(rgbAt(kX + 745, y1 + 32), rgb(kLeftN));
    EXPECT_EQ(rgbAt(kX + 1173, y1 + 32), rgb(kRightN));
    // This point would be inside the field if the unfocused row drew one.
    EXPECT_EQ(rgbAt(kX + 800, y1 + 20), rgb(kNormal));
    // The value centred over x + 745 .. x + 1245, the label at x + 40.
    SDL_Rect value = uitest::inkBox(SDL_Rect{kX + 780, y0 + 17, 390, 62}, kField);
    // The area searched starts after the left arrow, which ends at 776, and stops before the right
    // one at 1173, inside the field, so what differs from the field's colour is the value's text.
    ASSERT_GT(value.w, 0);
    // The middle of a box 500 wide from 745 is 745 + 250 = 995; a few pixels are allowed for the
    // shape of the glyphs.
    EXPECT_NEAR(value.x + value.w / 2.0, kX + 995, 3);
    SDL_Rect label = uitest::inkBox(SDL_Rect{kX, y1, 700, 96}, kNormal);
    EXPECT_NEAR(label.x, kX + 40, 3);
    EXPECT_TRUE(uitest::drewText(gListFontTxt, "3/20", gListColorTxt));
}

// Both rows get an empty look: the first shows where a value goes without a field, the second,
// with no handler, that nothing but the label is drawn.
TEST_F(SettingPage, PlainValueRightAlignedAndLabelOnOneLine) {
    Record record;
    SettingMenu page;
    // No arrows and no field: the value ends 40 pixels before the row's end.
    page.addValueRow(STRING_RESUME_DEFAULT_PROMPT, new FakeValue(record, "Europe/Paris"), ValueRowLook{});
    page.addValueRow(STRING_TIME_ZONE, nullptr, ValueRowLook{});
    // Puts the focus on the second row, so the first is checked against the normal background and
    // the second against the focused one.
    page.mCurrentPos = 1;
    drawPage(page);
    SDL_Rect value = uitest::inkBox(SDL_Rect{kX + 700, rowTop(0), 560, 96}, kNormal);
    ASSERT_GT(value.w, 0);
    EXPECT_NEAR(value.x + value.w, kX + kW - 40, 3);
    // Only the first line feed becomes a blank.
    EXPECT_TRUE(uitest::drewText(gListFontTxt, "Resume all system settings.TF card content\nwill not be deleted",
                                 gListColorTxt));
    // A row without a handler shows its label alone.
    EXPECT_EQ(uitest::inkBox(SDL_Rect{kX + 600, rowTop(1), 660, 96}, kSel).w, 0);
    EXPECT_EQ(press(page, KEY_RIGHT), -1);  // and ignores LEFT and RIGHT
}

// mBuf takes 63 bytes and a terminator. The two-byte character would fill bytes 63 and 64, so it
// is dropped whole and 62 letters remain.
TEST_F(SettingPage, LongValuesAreCutOnACharacterBoundary) {
    Record record;
    SettingMenu page;
    const std::string value = std::string(62, 'a') + "\xC3\xA9" + "tail";  // é straddles byte 63
    auto* row = page.addValueRow(STRING_VOLUME, new FakeValue(record, value), ValueRowLook{});
    drawPage(page);
    EXPECT_EQ(std::string(row->mBuf), std::string(62, 'a'));
    // With one-byte characters only, all 63 places are used. The second draw also shows that the
    // buffer is filled anew each time.
    static_cast<FakeValue*>(row->mValueChanger)->mShown = std::string(63, 'b') + "c";
    drawPage(page);
    EXPECT_EQ(std::string(row->mBuf), std::string(63, 'b'));
}

TEST_F(SettingPage, SwitchTickAndRightAlignedValue) {
    SwitchPictures switches;
    // The row only borrows its tick, so the test has to free it, and does so after the last draw.
    ZorvikSurface* tick = LoadZorvikSurface(gThemePath, "skin/tick-focused.png");
    ASSERT_NE(tick, nullptr);
    Record on, off;
    SettingMenu page;
    page.addSwitchRow(STRING_LED, new FakeSwitch(on, true), switches);
    page.addSwitchRow(STRING_NETPLAY, new FakeSwitch(off, false), switches);
    // The index -1 makes the row show the given text instead of a language string.
    page.appendRow(new SettingItem(page.mSelBG, page.mNormalBG, -1, "Theme one", nullptr, tick));
    page.insertSettingItem(STRING_MEMORY, "1024M");
    drawPage(page);

    // The switch at x + 1150, vertically centred.
    EXPECT_EQ(rgbAt(kX + 1150, rowTop(0) + 28), rgb(kOn));
    // The switch is 40 high, so it starts (96 - 40) / 2 = 28 below the row's top; the pixel to its
    // left is still background.
    EXPECT_EQ(rgbAt(kX + 1149, rowTop(0) + 28), rgb(kSel));
    EXPECT_EQ(rgbAt(kX + 1150, rowTop(1) + 28), rgb(kOff));
    // The tick 25 pixels before the row's right end.
    EXPECT_EQ(rgbAt(kX + kW - 25 - 40, rowTop(2) + 28), rgb(kTick));
    // The tick covers 1195 to 1234 of the row's 1260 pixels, so 1235 is the first one past it.
    EXPECT_EQ(rgbAt(kX + kW - 25, rowTop(2) + 28), rgb(kNormal));
    EXPECT_TRUE(uitest::drewText(gListFontTxt, "Theme one", gListColorTxt));
    // The value right-aligned against x + width - 25.
    SDL_Rect value = uitest::inkBox(SDL_Rect{kX + 900, rowTop(3), 360, 96}, kNormal);
    ASSERT_GT(value.w, 0);
    EXPECT_NEAR(value.x + value.w, kX + kW - 25, 3);
    EXPECT_EQ(press(page, KEY_DOWN), -1);
    EXPECT_EQ(press(page, KEY_LEFT), -1);
    // DOWN moved the cursor to the second switch, so LEFT must have set that one, and once only.
    EXPECT_TRUE(off.switchSets == 1);
    delete tick;
}

// The first row owns the icon it is given, so nothing is freed here; the second gets none and
// falls back to its text.
TEST_F(SettingPage, IconRowShowsItsPictureWithItsTextElseItsText) {
    SettingMenu page;
    page.appendRow(new SettingIconItem(page.mSelBG, page.mNormalBG,
                                       LoadZorvikSurface(gThemePath, "skin/tick-focused.png"), "Deutsch"));
    page.appendRow(new SettingIconItem(page.mSelBG, page.mNormalBG, nullptr, "Italiano"));
    drawPage(page);
    EXPECT_EQ(rgbAt(kX + 10, rowTop(0) + 28), rgb(kTick));
    EXPECT_EQ(rgbAt(kX + 9, rowTop(0) + 28), rgb(kSel));
    // The text 20 pixels right of the 40 pixel picture.
    EXPECT_TRUE(uitest::drewText(gListFontTxt, "Deutsch", gListColorTxt));
    // The search starts at 51, just past the picture, which covers 10 to 49, so only the text is
    // measured.
    SDL_Rect name = uitest::inkBox(SDL_Rect{kX + 51, rowTop(0), 600, 96}, kSel);
    ASSERT_GT(name.w, 0);
    EXPECT_NEAR(name.x, kX + 10 + 40 + 20, 3);
    EXPECT_TRUE(uitest::drewText(gListFontTxt, "Italiano", gListColorTxt));
}

// Frees the rows once by hand and once through the page's destructor, and counts what each pass
// saved and deleted.
TEST_F(SettingPage, RowsSaveThenFreeTheirHandlersAndActions) {
    Record value, toggle, item;
    // Started before any row exists, so the lines written by both passes are caught.
    uitest::LogCapture log;
    {
        ValueRowPictures pictures;
        SwitchPictures switches;
        SettingMenu page;
        page.addValueRow(STRING_VOLUME, new FakeValue(value, "1"), pictures.look(), new FakeAction(value, 0));
        page.addSwitchRow(STRING_LED, new FakeSwitch(toggle), switches);
        page.addActionRow(STRING_POWER_OFF, new FakeAction(item, 0));
        page.freeListItem();
        EXPECT_EQ(page.getListNum(), 0);
        EXPECT_EQ(value.saves, 1);
        // FakeValue also checks inside saveValue that nothing was deleted yet, so the handler was
        // saved before either of the two went.
        EXPECT_EQ(value.deleted, 2);  // handler and action
        EXPECT_EQ(toggle.saves, 1);
        EXPECT_EQ(toggle.deleted, 1);
        EXPECT_EQ(item.deleted, 1);
        // The page can be filled again after freeListItem; this row is left for the destructor at
        // the end of the block.
        page.addActionRow(STRING_POWER_OFF, new FakeAction(item, 0));
    }
    EXPECT_EQ(item.deleted, 2);  // the page deletes what is left
    const std::string text = log.text();
    // Only label rows write this line when they go, so it comes from the two action rows.
    EXPECT_NE(text.find("~SettingItem\n"), std::string::npos);
    EXPECT_NE(text.find("SettingMenu::freeListItem\n"), std::string::npos);
}

}  // namespace
