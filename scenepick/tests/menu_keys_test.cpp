// Keys on the list: cursor, scrolling and its stops, ticking, leaving.
#include "menu_data.h"
#include "scene_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sets both positions because a new MenuData holds -1 in each, and without a cursor a tick reaches
// no row.
void fill(MenuData& menu, int rows) {
    for (int i = 0; i < rows; ++i) menu.items.push_back({"row " + std::to_string(i), "s" + std::to_string(i), false});
    menu.selection = 0;
    menu.startpos = 0;
}

// selection counts rows of the page and startpos is the first item shown, so the cursor's item is
// their sum. lastResult is the return for the last key: 2 for cursor and tick keys, 1 for B, 0 for
// keys the list does not use.
struct KeysCase {
    const char* what;
    int rows;
    std::vector<int> keys;
    int selection, startpos, lastResult;
};

class MenuKeys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(MenuKeys, MoveTheCursorAndScroll) {
    const KeysCase& c = GetParam();
    SCOPED_TRACE(c.what);
    MenuData menu;
    fill(menu, c.rows);
    int result = -1;
    for (int key : c.keys) {
        result = applyMenuKey(menu, key);
        // The invariants of a shown list hold after every key.
        ASSERT_GE(menu.selection, 0);
        ASSERT_LE(menu.selection, kVisibleRows - 1);
        ASSERT_GE(menu.startpos, 0);
        // The sum is an item index: with six rows the furthest position is 3 + 2 = 5, the sixth
        // item.
        ASSERT_LT(menu.startpos + menu.selection, c.rows);
    }
    EXPECT_EQ(menu.selection, c.selection);
    EXPECT_EQ(menu.startpos, c.startpos);
    EXPECT_EQ(result, c.lastResult);
}

// The parentheses matter: braces would make a vector of the two numbers n and key instead of n
// copies of key.
std::vector<int> times(int key, int n) { return std::vector<int>(n, key); }

// In the seventh case five Downs give selection 3 and startpos 2; three Ups bring selection to 0
// and the fourth lowers startpos to 1. Cases are named by index because test names may not hold
// the spaces and colons of their descriptions.
INSTANTIATE_TEST_SUITE_P(
    Lists, MenuKeys,
    ::testing::Values(
        KeysCase{"two rows: Down on the second stays", 2, times(QKEY_DOWN, 3), 1, 0, 2},
        KeysCase{"two rows: Up on the first still redraws", 2, times(QKEY_UP, 1), 0, 0, 2},
        KeysCase{"one row: Down goes nowhere", 1, times(QKEY_DOWN, 2), 0, 0, 2},
        KeysCase{"six rows: three Downs stay on the page", 6, times(QKEY_DOWN, 3), 3, 0, 2},
        KeysCase{"six rows: the fourth Down scrolls once", 6, times(QKEY_DOWN, 4), 3, 1, 2},
        KeysCase{"six rows: Downs stop at the sixth item", 6, times(QKEY_DOWN, 9), 3, 2, 2},
        KeysCase{"six rows: Ups move the cursor, then scroll back",
                 6,
                 {QKEY_DOWN, QKEY_DOWN, QKEY_DOWN, QKEY_DOWN, QKEY_DOWN, QKEY_UP, QKEY_UP, QKEY_UP, QKEY_UP},
                 0,
                 1,
                 2},
        KeysCase{"six rows: back to the top and no further",
                 6,
                 {QKEY_DOWN, QKEY_DOWN, QKEY_DOWN, QKEY_DOWN, QKEY_UP, QKEY_UP, QKEY_UP, QKEY_UP, QKEY_UP, QKEY_UP},
                 0,
                 0,
                 2},
        KeysCase{"B leaves, nothing moves", 6, {QKEY_DOWN, QKEY_B}, 1, 0, 1},
        KeysCase{"keys the list does not use change nothing",
                 6,
                 {QKEY_DOWN, QKEY_LEFT, QKEY_RIGHT, QKEY_Y, QKEY_START, QKEY_SELECT_COIN, QKEY_MENU_KEY, QKEY_HOTKEY1,
                  QKEY_HOTKEY2, QKEY_NONE},
                 1,
                 0,
                 0}),
    [](const ::testing::TestParamInfo<KeysCase>& info) { return "case" + std::to_string(info.index); });

TEST(MenuTicks, AAndXFlipTheRowUnderTheCursorOnly) {
    MenuData menu;
    fill(menu, 6);
    // Three Downs move the cursor and two scroll, which gives 3 + 2 = item 5. A tick that used the
    // page row alone would land on item 3.
    for (int i = 0; i < 5; ++i) applyMenuKey(menu, QKEY_DOWN);  // cursor on the sixth item
    EXPECT_EQ(applyMenuKey(menu, QKEY_A), 2);
    std::vector<bool> ticks;
    for (const MenuItem& item : menu.items) ticks.push_back(item.selected);
    EXPECT_EQ(ticks, (std::vector<bool>{false, false, false, false, false, true}));
    EXPECT_EQ(applyMenuKey(menu, QKEY_X), 2);
    EXPECT_FALSE(menu.items[5].selected);  // twice restores the tick
    applyMenuKey(menu, QKEY_UP);
    applyMenuKey(menu, QKEY_X);
    EXPECT_TRUE(menu.items[4].selected);
}

// With both positions at -1 there is no item to flip, yet A still returns 2 as it does on a shown
// list.
TEST(MenuTicks, ANewListHasNoCursorAndATickChangesNothing) {
    MenuData menu;
    EXPECT_EQ(menu.selection, -1);
    EXPECT_EQ(menu.startpos, -1);
    menu.items.push_back({"only", "only.sh", false});
    EXPECT_EQ(applyMenuKey(menu, QKEY_A), 2);
    EXPECT_FALSE(menu.items[0].selected);
}

}  // namespace
