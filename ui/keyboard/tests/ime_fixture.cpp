/*
 * Sets up a theme of flat pictures and steers a widget by key codes alone, so a test can tell from
 * a pixel's colour which picture was drawn. indexOf turns an id into a place in the key list, and
 * focusKey builds on it to count the moves between two keys. A failed lookup is reported to the
 * test but still returns 0, so the calling code runs on.
 */
#include "ime_fixture.h"

#include "zorvik_event.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace imetest {

std::vector<Picture> windowPictures() {
    return {
        {"skin/input-wifi-assword.png", 900, 50, 0xFF303030},
        {"skin/bg-wifi-button-01-selected.png", 110, 60, 0xFF00C000},
        {"skin/bg-wifi-button-01-unselect.png", 110, 60, 0xFF0000C0},
        {"skin/bg-wifi-button-02-selected.png", 200, 70, 0xFF00E000},
        {"skin/bg-wifi-button-02-unselect.png", 200, 70, 0xFF0000E0},
        {"skin/ic-abc.png", 30, 30, 0xFF800000},
        {"skin/ic-symbol.png", 30, 30, 0xFF900000},
        {"skin/ic-delete.png", 30, 30, 0xFFA00000},
        {"skin/ic-OK.png", 30, 30, 0xFFB00000},
        {"skin/ic-space.png", 30, 30, 0xFFC00000},
        {"skin/ic-shift.png", 30, 30, 0xFFD00000},
        {"skin/ic-shift-active.png", 30, 30, 0xFFE00000},
        {"skin/button-tips-L.png", 20, 20, 0xFF808000},
        {"skin/button-tips-R.png", 20, 20, 0xFF909000},
        {"skin/button-tips-X.png", 20, 20, 0xFFA0A000},
        {"skin/button-tips-Y.png", 20, 20, 0xFFB0B000},
        {"skin/button-tips-START.png", 20, 20, 0xFFC0C000},
    };
}

uint32_t colourOf(const std::vector<Picture>& pictures, const std::string& name) {
    for (const Picture& p : pictures) {
        if (p.name == name) return p.argb;
    }
    ADD_FAILURE() << "no picture " << name;
    return 0;
}

// The process id and a counter give a new folder per call, so neither a test program running
// alongside nor a second theme in one test meets these pictures.
void useTheme(std::vector<Picture> pictures) {
    static int run = 0;
    pictures.push_back({"skin/bg.png", 1280, 720, 0xFF101010});
    const std::string root = "/tmp/imetest/" + std::to_string(getpid()) + "-" + std::to_string(++run);
    ASSERT_TRUE(uitest::startSolidTheme(root, pictures));
}

size_t indexOf(const ImeWidget& widget, int id) {
    const std::vector<ImeKey>& keys = widget.keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].mKeyId == id) return i;
    }
    ADD_FAILURE() << "no key " << id;
    return 0;
}

void focusKey(ImeWidget& widget, int id) {
    const size_t gridKeys = IME_COLUMNS * IME_GRID_ROWS;
    // Grid row and column of a key; a bottom key stands under its left column.
    auto place = [&](int keyId, int& row, int& column) {
        // With 10 columns and 4 grid rows, OK at index 44 gives row 4, column (44 - 40) * 2 = 8.
        const size_t at = indexOf(widget, keyId);
        row = at < gridKeys ? static_cast<int>(at / IME_COLUMNS) : IME_GRID_ROWS;
        column = at < gridKeys ? static_cast<int>(at % IME_COLUMNS) : static_cast<int>(at - gridKeys) * 2;
    };
    int row, column, toRow, toColumn;
    place(widget.selectedKeyId(), row, column);
    // In the bottom row a sideways step is two columns wide, so the focus first goes up into the
    // grid, where steps and columns agree.
    if (row == IME_GRID_ROWS) {
        widget.handleKey(KEY_UP);
        place(widget.selectedKeyId(), row, column);
    }
    place(id, toRow, toColumn);
    // Sideways before down, since a bottom key is reached from its own column. Moving between two
    // columns of one row doesn't cross the row's end, so this works with wrapping off too.
    for (; column < toColumn; ++column) widget.handleKey(KEY_RIGHT);
    for (; column > toColumn; --column) widget.handleKey(KEY_LEFT);
    for (; row < toRow; ++row) widget.handleKey(KEY_DOWN);
    for (; row > toRow; --row) widget.handleKey(KEY_UP);
    ASSERT_EQ(widget.selectedKeyId(), id);
}

}  // namespace imetest
