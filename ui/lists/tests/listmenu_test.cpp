// The keys every list shares: moves, wrapping, paging on a long run of one
// direction key, the codes handed up, and restoring a saved position.
#include "ui_test_support.h"
#include "zorvik_event.h"
#include "zorvik_listmenu.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The time the lists see. It moves only when press adds to it and runs on from test to test, so
// runs and pauses don't depend on how fast the machine is.
unsigned long sNow = 1000000;
unsigned long fakeClock() { return sNow; }

// A list of n rows that records what the shared keys asked of it.
class CountingList : public ListMenu {
public:
    explicit CountingList(int n) : mRows(n) {}
    // 56 here and 7 from xselect are unlike each other and unlike -1, so the answer alone shows
    // which of the two was called.
    int select() override {
        ++mSelects;
        return mSelectResult;
    }
    // Any non-null pointer will do for a row that exists; the list object itself saves making
    // rows.
    void* getItemByIndex(int index) override { return index >= 0 && index < mRows ? this : nullptr; }
    // With no drawing, nothing pulls the selection or the page back into range, and the tests see
    // exactly what the keys left.
    void draw() override {}
    int getListNum() override { return mRows; }
    int xselect() override {
        ++mXSelects;
        return 7;
    }
    // Writes the code down, then lets the base class answer, so the result checked is the shared
    // one.
    int onUnhandledEvent(int code) override {
        mUnhandled.push_back(code);
        return ListMenu::onUnhandledEvent(code);
    }
    int mRows;
    int mSelects = 0;
    int mXSelects = 0;
    int mSelectResult = 56;
    std::vector<int> mUnhandled;
};

class ListKeys : public ::testing::Test {
protected:
    static void SetUpTestSuite() { uitest::startScreen(); }
    void SetUp() override {
        uitest::drainEvents();
        gListKeyClock = fakeClock;
    }
    // Puts the real clock back, because gListKeyClock is a global that other lists use too.
    void TearDown() override { gListKeyClock = systemms; }
    // One key, mMsApart after the previous one; the list's answer.
    int press(ListMenu& list, int code, unsigned long msApart = 30) {
        sNow += msApart;
        uitest::drainEvents();  // the video driver's own events
        uitest::pushCode(code);
        return list.eventHandling();
    }
};

TEST_F(ListKeys, HeldDownMovesRowByRowThenPagesUntilAPause) {
    CountingList list(100);
    press(list, KEY_DOWN, 1000);  // the press itself: a new run
    // The first press went to row 1 and these ten repeats go on to 11, still one row each. From
    // the next one on, a press moves by a page of 6: 11 to 17 to 23.
    for (int repeat = 1; repeat <= 10; ++repeat) EXPECT_EQ(press(list, KEY_DOWN), -1);
    EXPECT_EQ(list.mCurrentPos, 11);
    press(list, KEY_DOWN);  // the history now holds 11 codes
    EXPECT_EQ(list.mCurrentPos, 17);
    press(list, KEY_DOWN);
    EXPECT_EQ(list.mCurrentPos, 23);
    press(list, KEY_DOWN, 200);  // a pause of 200 ms starts again
    EXPECT_EQ(list.mCurrentPos, 24);
    press(list, KEY_DOWN);
    EXPECT_EQ(list.mCurrentPos, 25);
}

TEST_F(ListKeys, OtherDirectionWithinTheRunPagesAtOnce) {
    CountingList list(100);
    press(list, KEY_DOWN, 1000);
    // One press and eleven repeats: the first eleven moves reach row 11, and the twelfth pages to
    // 17.
    for (int repeat = 1; repeat <= 11; ++repeat) press(list, KEY_DOWN);
    ASSERT_EQ(list.mCurrentPos, 17);
    uitest::LogCapture log;
    EXPECT_EQ(press(list, KEY_UP), -1);
    // Up pages at once, 17 - 6 = 11, because the run is already long enough; it does not have to
    // build up again for the new direction.
    EXPECT_EQ(list.mCurrentPos, 11);
    EXPECT_EQ(list.mPressedKeys.size(), 11u);  // neither cleared nor extended
    EXPECT_NE(log.text().find("pressedForAWhile 11\n"), std::string::npos);
}

TEST_F(ListKeys, EndsOfTheList) {
    // A result of -1 means the list dealt with the key itself; another value is a code for the
    // caller.
    struct Case {
        const char* name;
        int rows;
        bool upLoop;
        int from;
        int code;
        int result;
        int to;
    };
    // Paging is cut off at the ends: from row 2 of 5, R would reach 8 and stops at 4, and L from
    // row 4 would reach -2 and stops at 0. In an empty list the last row is -1, so Up and R leave
    // the selection at -1. Drawing sets it right, as the text list does, and until then it must
    // not be used as an index.
    const Case cases[] = {
        {"up on the first row without wrap", 5, false, 0, KEY_UP, EVENT_FOCUS_UP, 0},
        {"up on the first row wraps", 5, true, 0, KEY_UP, -1, 4},
        {"down on the last row wraps without up-wrap too", 5, false, 4, KEY_DOWN, -1, 0},
        {"R pages down to the last row", 5, true, 2, KEY_HOTKEY2, -1, 4},
        {"L pages up to the first row", 5, true, 4, KEY_HOTKEY1, -1, 0},
        {"L pages by 6", 20, true, 15, KEY_HOTKEY1, -1, 9},
        {"down in an empty list", 0, true, 0, KEY_DOWN, -1, 0},
        {"up in an empty list wraps to no row", 0, true, 0, KEY_UP, -1, -1},
        {"R in an empty list leaves no row", 0, true, 0, KEY_HOTKEY2, -1, -1},
    };
    for (const Case& c : cases) {
        CountingList list(c.rows);
        list.mEnableUpLoop = c.upLoop;
        list.mCurrentPos = c.from;
        EXPECT_EQ(press(list, c.code, 1000), c.result) << c.name;
        EXPECT_EQ(list.mCurrentPos, c.to) << c.name;
    }
}

TEST_F(ListKeys, CodesForTheWindowAndTheLoop) {
    struct Case {
        int code;
        bool shoulderPaging;
        int result;
    };
    // The shoulder keys page through the list only while mShoulderPaging is set; with it off, they
    // are handed up unchanged like Start or Menu.
    const Case cases[] = {
        {KEY_B, true, EVENT_CLOSE_WINDOW},
        {KEY_LEFT, true, EVENT_FOCUS_LEFT},
        {KEY_RIGHT, true, EVENT_FOCUS_RIGHT},
        {KEY_START, true, KEY_START},
        {KEY_SELECT_COIN, true, KEY_SELECT_COIN},
        {KEY_MENU_KEY, true, KEY_MENU_KEY},
        {KEY_HOTKEY1, false, KEY_HOTKEY1},
        {KEY_HOTKEY2, false, KEY_HOTKEY2},
        {EVENT_REFRESH, true, EVENT_REFRESH},
        {EVENT_MARKET_REFRESH, true, EVENT_MARKET_REFRESH},
        {EVENT_SDCARD_MOUNTED, true, EVENT_SDCARD_MOUNTED},
        {EVENT_SDCARD_UMOUNTED, true, EVENT_SDCARD_UMOUNTED},
        {EVENT_EXTUDISK_MOUNTED, true, EVENT_EXTUDISK_MOUNTED},
        {EVENT_EXTUDISK_UMOUNTED, true, EVENT_EXTUDISK_UMOUNTED},
    };
    for (const Case& c : cases) {
        CountingList list(10);
        // A row in the middle, so that a move in either direction would show.
        list.mCurrentPos = 3;
        list.mShoulderPaging = c.shoulderPaging;
        EXPECT_EQ(press(list, c.code, 1000), c.result) << c.code;
        EXPECT_EQ(list.mCurrentPos, 3) << c.code;
        EXPECT_EQ(list.mSelects + list.mXSelects, 0) << c.code;  // B runs no row action
        EXPECT_TRUE(list.mUnhandled.empty()) << c.code;
    }
}

TEST_F(ListKeys, RowActionsAndUnhandledCodes) {
    CountingList list(10);
    // A and Y both run select(), while X has its own action; each hands back the action's answer.
    EXPECT_EQ(press(list, KEY_A), 56);
    EXPECT_EQ(press(list, KEY_Y), 56);
    EXPECT_EQ(list.mSelects, 2);
    EXPECT_EQ(press(list, KEY_X), 7);
    EXPECT_EQ(list.mXSelects, 1);
    // Nothing queued, and a page's own event, go to onUnhandledEvent.
    EXPECT_EQ(list.eventHandling(), -1);
    EXPECT_EQ(press(list, EVENT_WIFI_SCAN_END), -1);
    EXPECT_EQ(list.mUnhandled, (std::vector<int>{KEY_NONE, EVENT_WIFI_SCAN_END}));
}

TEST_F(ListKeys, KeysRaiseTheFrameRate) {
    // A global shared with the main loop, set to 0 here to see who raises it. Start is handed up
    // without touching it; Down, which the list handles, sets it to 3000.
    s_bootFpsTimeout = 0;
    CountingList list(10);
    press(list, KEY_START);
    EXPECT_EQ(s_bootFpsTimeout, 0);
    press(list, KEY_DOWN);
    EXPECT_EQ(s_bootFpsTimeout, 3000);
    s_bootFpsTimeout = 0;
}

TEST_F(ListKeys, RestorePosTakesOnlyValuesInsideTheList) {
    CountingList list(10);
    list.mPageStartPos = 1;
    list.mPageEndPos = 6;
    // Page start and end are taken as a pair. 7 alone would fit ten rows, but 12 does not, so both
    // keep their old values, while the selection 3 is judged by itself and accepted.
    list.restorePos(3, 7, 12);
    EXPECT_EQ(list.mCurrentPos, 3);
    EXPECT_EQ(list.mPageStartPos, 1);
    EXPECT_EQ(list.mPageEndPos, 6);
    // The other way round: 10 is one past the last row and is refused, while the page 4-9 is
    // accepted.
    list.restorePos(10, 4, 9);
    EXPECT_EQ(list.mCurrentPos, 3);
    EXPECT_EQ(list.mPageStartPos, 4);
    EXPECT_EQ(list.mPageEndPos, 9);
    list.restorePos(-1, -1, 2);
    EXPECT_EQ(list.mCurrentPos, 3);
    EXPECT_EQ(list.mPageStartPos, 4);
}

}  // namespace
