/*
 * Gives each on-screen key its labels and works out where UP and DOWN lead. Labels are looked up
 * by key id and positions by column, so the ids in both tables must agree.
 */
#include "ime_key.h"

#include <vector>

namespace {

// Normal, shift and symbol label of each id; icon keys have none.
const char* const kLabels[IME_KEY_COUNT][3] = {
    {"", "", ""},    {"", "", ""},    {"(", "(", "'"}, {")", ")", ","},  {"-", "-", ">"}, {"/", "/", "."},
    {"1", "1", "1"}, {"2", "2", "2"}, {"3", "3", "3"}, {"4", "4", "4"},  {"5", "5", "5"}, {"6", "6", "6"},
    {"7", "7", "7"}, {"8", "8", "8"}, {"9", "9", "9"}, {"0", "0", "0"},  {"q", "Q", "!"}, {"w", "W", "@"},
    {"e", "E", "#"}, {"r", "R", "$"}, {"t", "T", "%"}, {"y", "Y", "^"},  {"u", "U", "&"}, {"i", "I", "*"},
    {"o", "O", "/"}, {"p", "P", "?"}, {"a", "A", "~"}, {"s", "S", "_"},  {"d", "D", "+"}, {"f", "F", "{"},
    {"g", "G", "}"}, {"h", "H", "|"}, {"j", "J", ":"}, {"k", "K", "\""}, {"l", "L", "<"}, {"z", "Z", "`"},
    {"x", "X", "-"}, {"c", "C", "="}, {"v", "V", "["}, {"", "", ""},     {"b", "B", "]"}, {"n", "N", "\\"},
    {"m", "M", ";"}, {"", "", ""},    {"", "", ""},
};

}  // namespace

const int sVerticalGroup[IME_COLUMNS][IME_GRID_ROWS + 1] = {
    {6, 16, 26, 35, 0},   {7, 17, 27, 36, 0},   {8, 18, 28, 37, 1},  {9, 19, 29, 38, 1},  {10, 20, 30, 40, 39},
    {11, 21, 31, 41, 39}, {12, 22, 32, 42, 43}, {13, 23, 33, 2, 43}, {14, 24, 34, 3, 44}, {15, 25, 4, 5, 44},
};

const int kImeBottomRow[IME_BOTTOM_KEYS] = {IME_KEY_SHIFT, IME_KEY_SWITCH, IME_KEY_SPACE, IME_KEY_DELETE, IME_KEY_OK};

void initKey(ImeKey& key, int id, ZorvikSurface* focusBG, ZorvikSurface* normalBG, ZorvikSurface* icon,
             ZorvikSurface* tip, bool sideBySide) {
    key.mKeyId = id;
    key.mFocusBG = focusBG;
    key.mNormalBG = normalBG;
    key.mIcon = icon;
    key.mTip = tip;
    key.mSideBySide = sideBySide;
    // An id outside 0 to 44 gets empty labels instead of an index past the table.
    const bool known = id >= 0 && id < IME_KEY_COUNT;
    key.mLabel = known ? kLabels[id][0] : "";
    key.mShiftLabel = known ? kLabels[id][1] : "";
    key.mSymbolLabel = known ? kLabels[id][2] : "";
}

int imeVerticalTarget(int id, bool up) {
    int column = -1;
    // The first matching column wins: space (39) is listed in columns 4 and 5 and moves as part of
    // column 4.
    for (int c = 0; c < IME_COLUMNS && column < 0; ++c) {
        for (int id2 : sVerticalGroup[c]) {
            if (id2 == id) column = c;
        }
    }
    // An id in no column stays where it is.
    if (column < 0) return id;
    std::vector<int> ids(sVerticalGroup[column], sVerticalGroup[column] + IME_GRID_ROWS + 1);
    // OK closes the column above the top row, and below the last column.
    if (up || column == IME_COLUMNS - 1) ids.push_back(IME_KEY_OK);
    size_t at = 0;
    while (ids[at] != id) ++at;
    // Both ends wrap. UP from 6 finds index 0 of {6, 16, 26, 35, 0, 44} and goes to OK (44); DOWN
    // from 0 runs off {6, 16, 26, 35, 0} and returns to 6.
    if (up) return at > 0 ? ids[at - 1] : ids.back();
    return at + 1 < ids.size() ? ids[at + 1] : ids[0];
}
