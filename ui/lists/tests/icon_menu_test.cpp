// The icon menu's model, without drawing: where the arrows take the
// selection in a grid and in both strips, where the next draw puts the
// page or the strip, what choosing an item does, and what the menu owns.
#include "icon_menu.h"
#include "langutil.h"
#include "ui_hooks.h"
#include "ui_test_support.h"
#include "zorvik_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The item goes to the heap and no test here deletes it, because insertItem hands it to the menu.
// The last three texts differ from one another, so a hook that prints the background can only have
// read "bg".
IconMenuItem* item(const std::string& label, int type = 23, void* data = nullptr) {
    return new IconMenuItem(label.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, type, data, "bg",
                            "color", "effect");
}

class IconMenuModel : public ::testing::Test {
protected:
    // Done once for the whole suite. The language table has to be loaded before a label is looked
    // up by its id, as ItemsKeepTheirTexts does.
    static void SetUpTestSuite() {
        uitest::startScreen();
        initLang();
    }
    void SetUp() override { uitest::drainEvents(); }
    // The hooks are globals that outlive a test. Left set, they would break the check that
    // select() answers -1 while the hooks are null.
    void TearDown() override {
        gUiHooks.launchApp = nullptr;
        gUiHooks.openIconPage = nullptr;
    }
    static void fill(IconMenu& menu, int n) {
        for (int i = 0; i < n; ++i) menu.insertItem(item("item " + std::to_string(i)));
    }
    // One full turn of the key loop: the queue is emptied so that the pushed code is the one
    // eventHandling reads, and its answer comes back. An answer of 0 means the menu dealt with the
    // code itself.
    static int press(IconMenu& menu, int code) {
        uitest::drainEvents();  // the video driver's own events
        uitest::pushCode(code);
        return menu.eventHandling();
    }
    // The grid as the page shows it: selection at cur, page drawn once.
    static void selectInGrid(IconMenu& menu, int cur) {
        menu.placeGridPage();  // the first draw
        // The selection is set between draws because the page follows it only in placeGridPage.
        // With 10 items and cur 9, the page is still 0-7 here and becomes 8-9 in the calls below.
        menu.mCurrentPos = cur;
        menu.placeGridPage();
        menu.placeGridPage();
    }
};

// One key press in a grid. Positions count through the whole list, not within the page, and
// pageEnd is the last item shown, so ten items in pages of eight give 0-7 and 8-9.
struct GridMove {
    int items;
    int from;
    int code;
    int to;
    int pageStart;  // after the next draw
    int pageEnd;
};

TEST_F(IconMenuModel, GridArrowsFollowTheRowsAcrossPages) {
    // With 2 rows of 4, a position splits into row (pos - pageStart) / 4 and column (pos -
    // pageStart) % 4. Item 6 is row 1, column 2, so Down wraps to row 0, column 2, which is item
    // 2. Item 7 is row 1, column 3, so Right wants row 1 of the next page, finds only 8 and 9
    // there, and settles for 8.
    const GridMove kMoves[] = {
        {10, 0, KEY_LEFT, 9, 8, 9},                               // wraps to the last item, the page of 8-9
        {10, 3, KEY_RIGHT, 8, 8, 9},                              // last column: the same row on page 2
        {10, 7, KEY_RIGHT, 8, 8, 9},                              // page 2 has no second row: its last row
        {10, 9, KEY_RIGHT, 0, 0, 7},                              // the last item: round to page 1
        {10, 8, KEY_LEFT, 3, 0, 7},                               // first column: the last column a page back
        {10, 5, KEY_LEFT, 4, 0, 7},  {7, 3, KEY_RIGHT, 0, 0, 6},  // no next page: column 0 of the row
        {7, 6, KEY_RIGHT, 4, 0, 6},  {5, 4, KEY_RIGHT, 4, 0, 4},  // column 0 of a lower row: the item itself
        {10, 2, KEY_DOWN, 6, 0, 7},  {10, 6, KEY_DOWN, 2, 0, 7},  // the bottom row goes back to the top
        {7, 3, KEY_DOWN, 6, 0, 6},                                // a short bottom row gives its last item
        {10, 9, KEY_DOWN, 9, 8, 9},                               // page 2's only row
        {10, 6, KEY_UP, 2, 0, 7},    {10, 2, KEY_UP, 6, 0, 7},    // wrapping up: the bottom row, same column
        {7, 3, KEY_UP, 6, 0, 6},                                  // ... or the last item of a short one
    };
    for (const GridMove& move : kMoves) {
        // A new menu for each move, so that the page and selection left by one case can't colour
        // the next.
        IconMenu menu(2, 4);
        fill(menu, move.items);
        selectInGrid(menu, move.from);
        EXPECT_EQ(press(menu, move.code), 0);
        // The key changes the selection; the page it belongs to is settled by this draw, so the
        // page positions are compared after it.
        menu.placeGridPage();
        const std::string where = std::to_string(move.items) + " items, key " + std::to_string(move.code) + " on " +
                                  std::to_string(move.from);
        EXPECT_EQ(menu.mCurrentPos, move.to) << where;
        EXPECT_EQ(menu.mPageStartPos, move.pageStart) << where;
        EXPECT_EQ(menu.mPageEndPos, move.pageEnd) << where;
    }
}

TEST_F(IconMenuModel, UpOnTheTopRowLeavesTheMenuWhenItDoesNotWrap) {
    IconMenu grid(2, 4);
    fill(grid, 10);
    // Item 2 is in the top row. Without wrapping, Up has nowhere to go, so the menu answers with
    // the focus code and leaves the selection where it is.
    grid.mEnableUpLoop = false;
    selectInGrid(grid, 2);
    EXPECT_EQ(press(grid, KEY_UP), EVENT_FOCUS_UP);
    EXPECT_EQ(grid.mCurrentPos, 2);

    // A strip has one row, whatever page a restore left behind.
    for (bool wraps : {false, true}) {
        IconMenu strip(1, 5);
        fill(strip, 8);
        strip.mEnableUpLoop = wraps;
        // Selection 2 with page 6-7 puts the selection before the page start. A row worked out
        // from that page would be meaningless, so Up must go by the strip having a single row: it
        // leaves or stays put, depending on the wrap flag.
        strip.restorePos(2, 6, 7);
        EXPECT_EQ(press(strip, KEY_UP), wraps ? 0 : EVENT_FOCUS_UP);
        EXPECT_EQ(press(strip, KEY_DOWN), 0);
        EXPECT_EQ(strip.mCurrentPos, 2);
    }
}

TEST_F(IconMenuModel, ArrowsInAnEmptyMenuChangeNothing) {
    // Both shapes are tried, a 2 by 4 grid and a strip of 5, since they take their arrows by
    // different rules. Nothing is drawn here, so the zeros checked below are what the key handling
    // alone leaves behind.
    for (int rows : {2, 1}) {
        IconMenu menu(rows, rows == 2 ? 4 : 5);
        for (int code : {KEY_LEFT, KEY_RIGHT, KEY_DOWN, KEY_UP}) EXPECT_EQ(press(menu, code), 0);
        EXPECT_EQ(menu.mCurrentPos, 0);
        EXPECT_EQ(menu.mPageStartPos, 0);
        EXPECT_EQ(menu.mPageEndPos, 0);
        EXPECT_EQ(menu.select(), -1);
    }
    IconMenu leaving(2, 4);
    leaving.mEnableUpLoop = false;
    EXPECT_EQ(press(leaving, KEY_UP), EVENT_FOCUS_UP) << "the focus may still go up to the tabs";
}

// What one draw of the strip should give: the selected item, the visible slot its card stands in,
// and the x the row of cards is laid out from. cur minus slot tells how far the strip has slid.
struct StripStep {
    int cur;
    int slot;
    int origin;
};

// Calling placeStrip is part of the step, not just a look at it: the slot and origin compared here
// are those of the new layout. Call it once after each key press.
void expectStrip(IconMenu& menu, const StripStep& step, const std::string& where) {
    const IconStripLayout layout = menu.placeStrip();
    EXPECT_EQ(menu.mCurrentPos, step.cur) << where;
    EXPECT_EQ(menu.mFocusSlot, step.slot) << where;
    EXPECT_EQ(layout.origin, step.origin) << where;
    // Guards the indexing below. A failed ASSERT leaves this helper only, and the calling test
    // goes on with its next step.
    ASSERT_LT(step.slot, static_cast<int>(layout.slots.size())) << where;
    EXPECT_TRUE(layout.slots[step.slot].focus) << where;
    EXPECT_EQ(layout.slots[step.slot].item, step.cur) << where;
}

TEST_F(IconMenuModel, SlidingStripKeepsTheCardInsideUntilTheEnds) {
    IconMenu menu(1, 5);
    fill(menu, 8);
    EXPECT_EQ(menu.mFocusSlot, 1) << "set when the fifth item came";
    // The first entry is the state before any key, so the strip opens on item 1. Going right, the
    // card moves up to slot 3 and stays there while the items slide beneath it: cur minus slot is
    // 0 for item 3, then 1, 2 and 3 for items 4 to 6. Item 7 takes the last slot, and the row is
    // set so that it ends at x 1272: 1272 - (4 * 270 + 340) = -148.
    const StripStep kRight[] = {
        {1, 1, -65}, {2, 2, -65}, {3, 3, -65}, {4, 3, -65}, {5, 3, -65}, {6, 3, -65}, {7, 4, 1272 - (4 * 270 + 340)},
        {0, 0, 8}};
    for (size_t i = 0; i < sizeof(kRight) / sizeof(kRight[0]); ++i) {
        if (i > 0) {
            EXPECT_EQ(press(menu, KEY_RIGHT), 0);
        }
        expectStrip(menu, kRight[i], "right step " + std::to_string(i));
    }
    // Left from item 0 wraps to item 7. On the way back the strip stands still until the card
    // reaches slot 1 (cur minus slot stays 3 for items 7 to 4), then slides by one item per key
    // down to item 1.
    const StripStep kLeft[] = {{7, 4, -148}, {6, 3, -65}, {5, 2, -65}, {4, 1, -65},
                               {3, 1, -65},  {2, 1, -65}, {1, 1, -65}, {0, 0, 8}};
    for (size_t i = 0; i < sizeof(kLeft) / sizeof(kLeft[0]); ++i) {
        EXPECT_EQ(press(menu, KEY_LEFT), 0);
        expectStrip(menu, kLeft[i], "left step " + std::to_string(i));
    }
    // Slots right of the big card move over by its extra width.
    const IconStripLayout layout = menu.placeStrip();
    ASSERT_EQ(layout.slots.size(), 5u);
    // The last step left item 0 selected in slot 0. Its card is 340 wide against 270 for the
    // others, and the 70 between them is added to the x of slot 1: 8 + 270 + 70 = 348.
    EXPECT_EQ(layout.slots[1].x, 8 + 270 + 70);
}

TEST_F(IconMenuModel, ShortStripsStartAtTheLeft) {
    IconMenu two(1, 5);
    fill(two, 2);
    IconStripLayout layout = two.placeStrip();
    // Two items don't reach the fifth insertion that sets the slot to 1 in a longer strip, so the
    // first card is the focused one.
    EXPECT_EQ(two.mFocusSlot, 0);
    ASSERT_EQ(layout.slots.size(), 2u);
    EXPECT_EQ(layout.slots[0].x, 8);
    EXPECT_EQ(layout.slots[0].item, 0);
    EXPECT_EQ(layout.slots[1].item, 1);
    press(two, KEY_RIGHT);
    expectStrip(two, {1, 1, 8}, "two items, right");
    press(two, KEY_RIGHT);
    expectStrip(two, {0, 0, 8}, "two items, round");

    IconMenu one(1, 3);
    fill(one, 1);
    layout = one.placeStrip();
    ASSERT_EQ(layout.slots.size(), 1u);
    EXPECT_EQ(layout.slots[0].x, 25);
    EXPECT_TRUE(layout.slots[0].focus);

    IconMenu three(1, 3);
    fill(three, 3);
    // Only the slot is set, not the selection. The first draw is still expected to come out with
    // item 1 selected, matching that slot.
    three.mFocusSlot = 1;  // as the Best tab sets it
    expectStrip(three, {1, 1, -60}, "three, first draw");
    press(three, KEY_RIGHT);
    expectStrip(three, {2, 2, -145}, "three, the last");
    layout = three.placeStrip();
    // The origin is not always the x of the first card. With the last card focused the origin is
    // -145, and slot 0 stands 100 further right, at -45.
    EXPECT_EQ(layout.slots[0].x, -145 + 100) << "cards left of the big one move right";
    press(three, KEY_RIGHT);
    expectStrip(three, {0, 0, 25}, "three, round");
}

TEST_F(IconMenuModel, KeysTheMenuPassesUp) {
    IconMenu menu(2, 4);
    fill(menu, 3);
    for (int code : {KEY_B, KEY_X}) EXPECT_EQ(press(menu, code), EVENT_CLOSE_WINDOW);
    // These come back unchanged, so the caller can tell which key or event it was.
    for (int code : {KEY_START, KEY_SELECT_COIN, KEY_MENU_KEY, KEY_HOTKEY1, KEY_HOTKEY2, EVENT_REFRESH,
                     EVENT_SDCARD_MOUNTED, EVENT_POPUP_RETURN_VALUE, EVENT_ICON_MENU_EDITOR, EVENT_EXTUDISK_UMOUNTED}) {
        EXPECT_EQ(press(menu, code), code);
    }
    // Events the menu has no use for end here with 0 and are not handed on.
    for (int code : {EVENT_BATTERY, EVENT_CHDIR, EVENT_MARKET_REFRESH, EVENT_BLUETOOTH_OFF}) {
        EXPECT_EQ(press(menu, code), 0) << code;
    }
}

// One record of hook and editor calls in the order they were made. The fixture does not empty it,
// so a test that compares it has to clear it first.
std::vector<std::string> sCalls;

// The record is read as a C string, which holds only for items that were given such a text as
// data. The distinct return code lets the test see that the menu hands back what the hook
// answered.
int launch(void* record, int type) {
    sCalls.push_back("launch " + std::string(static_cast<const char*>(record)) + " " + std::to_string(type));
    return EVENT_QUIT_MAINUI;
}

void openPage(const IconMenuItem& chosen) {
    sCalls.push_back("open " + chosen.mLabel + " " + std::to_string(chosen.mType) + " " + chosen.mBackground);
}

// Stands in for the editor and writes down each call, including its own deletion, so that both the
// order and the ownership can be read from sCalls.
class Checks : public EditorProvider {
public:
    bool isItemChecked(IconMenuItem* it) override { return it->mType == 1; }
    void switchItemCheckState(IconMenuItem* it) override { sCalls.push_back("toggle " + it->mLabel); }
    void save() override { sCalls.push_back("save"); }
    ~Checks() override { sCalls.push_back("editor deleted"); }
};

TEST_F(IconMenuModel, ChoosingLaunchesOpensOrToggles) {
    char app[] = "retro";
    IconMenu menu(2, 4);
    menu.insertItem(item("App", 3, app));
    menu.insertItem(item("Port", 47, app));
    menu.insertItem(item("Emulator", 23));
    sCalls.clear();
    // With both hooks null, choosing must answer -1 for an app, a port and a page alike instead of
    // calling through a null pointer.
    for (int pos = 0; pos < 3; ++pos) {
        menu.mCurrentPos = pos;
        EXPECT_EQ(menu.select(), -1) << "the program's hooks are not set";
    }
    gUiHooks.launchApp = launch;
    gUiHooks.openIconPage = openPage;
    menu.mCurrentPos = 0;
    EXPECT_EQ(press(menu, KEY_A), EVENT_QUIT_MAINUI);
    menu.mCurrentPos = 1;
    EXPECT_EQ(press(menu, KEY_Y), EVENT_QUIT_MAINUI);
    menu.mCurrentPos = 2;
    // openIconPage returns nothing, so there is no code to pass on and the menu answers 0. Types 3
    // and 47 go to launchApp, type 23 opens a page.
    EXPECT_EQ(press(menu, KEY_A), 0);
    EXPECT_EQ(sCalls, (std::vector<std::string>{"launch retro 3", "launch retro 47", "open Emulator 23 bg"}));
    // Position 5 is past the three items, and select() refuses it without reaching for an item.
    menu.mCurrentPos = 5;
    EXPECT_EQ(menu.select(), -1);
}

TEST_F(IconMenuModel, EditorModeTogglesAndSavesOnceWhenTheMenuGoes) {
    // The launch hook is set on purpose: if the menu launched instead of asking the editor, the
    // call would show up in sCalls. The item carries no record, so launch must not be reached.
    gUiHooks.launchApp = launch;
    sCalls.clear();
    {
        IconMenu menu(1, 5);
        menu.insertItem(item("App", 3));
        // The menu takes the editor over; the test never deletes it. Both its save and its
        // deletion happen when the menu leaves this block.
        menu.mEditor = new Checks();
        EXPECT_EQ(press(menu, KEY_A), 0);
        EXPECT_EQ(sCalls, (std::vector<std::string>{"toggle App"}));
    }
    EXPECT_EQ(sCalls, (std::vector<std::string>{"toggle App", "save", "editor deleted"}));
}

TEST_F(IconMenuModel, ItemsKeepTheirTexts) {
    // Built from a text id instead of a text. Without a callback for the second line, that line is
    // empty.
    IconMenuItem named(142, nullptr, nullptr, nullptr, nullptr, 36, "", "", "");
    EXPECT_EQ(named.labelText(), "Display");
    EXPECT_EQ(named.subLabelText(), "");
    int count = 3;
    // The second line comes from a callback that gets the item's data pointer. count must
    // therefore outlive the item, and a change to it shows without touching the item.
    IconMenuItem counted(
        "FC", [](void* data) { return std::to_string(*static_cast<int*>(data)) + " Games"; }, nullptr, nullptr, nullptr,
        nullptr, nullptr, 23, &count, "", "", "");
    EXPECT_EQ(counted.subLabelText(), "3 Games");
    count = 4;
    EXPECT_EQ(counted.subLabelText(), "4 Games") << "asked at every draw";
}

}  // namespace
