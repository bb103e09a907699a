/*
 * Checks the key tables, labels and vertical moves directly, with no widget or theme. Ids don't
 * follow the screen ("(" is 2 but stands in the last grid row), so a place is looked up in
 * sVerticalGroup, by column and then row. The rest starts from the id: initKey gives its labels,
 * imeVerticalTarget the key above or below.
 */
#include "ime_key.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

TEST(ImeKeys, EveryIdStandsOnceInTheGridAndBottomRow) {
    // A multiset keeps duplicates, which a set would hide; the size check at the end catches an id
    // outside 0 to IME_KEY_COUNT - 1.
    std::multiset<int> ids;
    for (int c = 0; c < IME_COLUMNS; ++c) {
        // The table's extra last row names a bottom key once per column it spans, so it is
        // compared with kImeBottomRow and left out of the count.
        for (int r = 0; r < IME_GRID_ROWS; ++r) ids.insert(sVerticalGroup[c][r]);
        // Each bottom key spans the column pair 2j, 2j + 1.
        EXPECT_EQ(sVerticalGroup[c][IME_GRID_ROWS], kImeBottomRow[c / 2]) << "column " << c;
    }
    for (int id : kImeBottomRow) ids.insert(id);
    for (int id = 0; id < IME_KEY_COUNT; ++id) EXPECT_EQ(ids.count(id), 1u) << "id " << id;
    EXPECT_EQ(ids.size(), static_cast<size_t>(IME_KEY_COUNT));
}

TEST(ImeKeys, LabelsInTheThreeModes) {
    struct Case {
        int id;
        const char* normal;
        const char* shift;
        const char* symbol;
    };
    // Letters change in both modes, brackets and signs in symbol mode alone, digits in neither.
    const std::vector<Case> cases = {
        {IME_KEY_SHIFT, "", "", ""},  {IME_KEY_SWITCH, "", "", ""}, {IME_KEY_SPACE, "", "", ""},
        {IME_KEY_DELETE, "", "", ""}, {IME_KEY_OK, "", "", ""},     {2, "(", "(", "'"},
        {3, ")", ")", ","},           {4, "-", "-", ">"},           {5, "/", "/", "."},
        {6, "1", "1", "1"},           {14, "9", "9", "9"},          {15, "0", "0", "0"},
        {16, "q", "Q", "!"},          {24, "o", "O", "/"},          {25, "p", "P", "?"},
        {26, "a", "A", "~"},          {31, "h", "H", "|"},          {33, "k", "K", "\""},
        {34, "l", "L", "<"},          {35, "z", "Z", "`"},          {36, "x", "X", "-"},
        {38, "v", "V", "["},          {40, "b", "B", "]"},          {41, "n", "N", "\\"},
        {42, "m", "M", ";"},
    };
    for (const Case& c : cases) {
        ImeKey key;
        initKey(key, c.id, nullptr, nullptr, nullptr, nullptr, false);
        EXPECT_EQ(key.mKeyId, c.id);
        EXPECT_EQ(key.mLabel, c.normal) << "id " << c.id;
        EXPECT_EQ(key.mShiftLabel, c.shift) << "id " << c.id;
        EXPECT_EQ(key.mSymbolLabel, c.symbol) << "id " << c.id;
        EXPECT_FALSE(key.mSideBySide);
    }
    // The grid's letters run q to p, a to l, z to m.
    std::string letters;
    // Row 0 holds the digits, so the letters start at row 1; "-" fills the tenth place of the
    // middle letter row.
    for (int r = 1; r < IME_GRID_ROWS; ++r) {
        for (int c = 0; c < IME_COLUMNS; ++c) {
            ImeKey key;
            initKey(key, sVerticalGroup[c][r], nullptr, nullptr, nullptr, nullptr, true);
            letters += key.mLabel;
        }
    }
    EXPECT_EQ(letters, "qwertyuiopasdfghjkl-zxcvbnm()/");
}

TEST(ImeKeys, VerticalTargets) {
    struct Case {
        int from;
        bool up;
        int to;
    };
    // A bottom key moves in its left column, 2j: delete is j = 3, so column 6 and "7". Up and down
    // are not opposites at the top: "1" goes up to OK, but OK goes down to "9".
    const std::vector<Case> cases = {
        {6, true, IME_KEY_OK},        // "1": above the top row stands OK
        {IME_KEY_OK, false, 14},      // below OK, back to the top of its column: "9"
        {IME_KEY_OK, true, 3},        // ")"
        {35, false, IME_KEY_SHIFT},   // "z"
        {IME_KEY_SHIFT, false, 6},    // back to "1"
        {IME_KEY_SPACE, true, 40},    // "b"
        {5, false, IME_KEY_OK},       // "/" in the last column
        {15, true, IME_KEY_OK},       // "0"
        {IME_KEY_SWITCH, true, 37},   // "c", the left column of the switch
        {IME_KEY_DELETE, false, 12},  // "7"
        {16, false, 26},              // "q" to "a"
        {16, true, 6},                // "q" to "1"
    };
    for (const Case& c : cases) {
        EXPECT_EQ(imeVerticalTarget(c.from, c.up), c.to) << c.from << (c.up ? " up" : " down");
    }
}

}  // namespace
