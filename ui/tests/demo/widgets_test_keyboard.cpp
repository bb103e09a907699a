// The on-screen keyboard on the widget demo, driven by keys on the X
// display: the keyboard window in both modes with shift, and the search
// layout's live keyboard handing the focus to its list. The screenshots
// (keyboard_*.png) stay in the artifacts folder for a look.
#include "widgets_demo_driver.h"

namespace widgetsdemo {
namespace {

// The keyboard window's keys: grid 116 x 80 from (42, 210), 4 apart;
// bottom keys 236 x 80 at y 546.
SDL_Rect gridKey(int row, int column) { return {42 + column * 120, 210 + row * 84, 116, 80}; }
SDL_Rect bottomKey(int j) { return {42 + j * 240, 546, 236, 80}; }
// The search keyboard's: grid 51 x 80 from (31, 210), 2 apart.
SDL_Rect searchKey(int row, int column) { return {31 + column * 53, 210 + row * 82, 51, 80}; }

constexpr bool kAccent = true, kWhite = false;

// Pixels of the area in a focused list row's dark green fill.
int focusFill(const devsim::Screenshot& shot, const devsim::Area& area) {
    return shot.count(area,
                      [](const devsim::Rgba& c) { return std::abs(c.r - 0x22) < 12 && c.g > 0x40 && c.g < 0x70; });
}

// The text typed, in its field: the right end of its ink; -1 for none.
int textEnd(const Shot& shot) {
    for (int x = 62 + 300; x >= 62; --x) {
        if (shot.count({x, 110, 1, 80}, kWhite) > 0) return x;
    }
    return -1;
}

TEST_F(WidgetsDemo, KeyboardWindowTypesWithShiftAndSymbolsAndHandsTheTextOver) {
    openFromHome("Keyboard window");
    waitShown("keyboard key=6 shift=0 symbol=0 len=0");
    {
        // "1" is focused, "2" is not and shows its label: the home page's
        // focused row would light both.
        Shot shot("keyboard_1_window", [](const Shot& s) {
            return s.count(gridKey(0, 0), kAccent) > 300 && s.count(gridKey(0, 1), kAccent) == 0 &&
                   s.count(gridKey(0, 1), kWhite) > 30;
        });
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(shot.count(bottomKey(4), kWhite), 100);       // OK's icon and START hint
        EXPECT_GT(shot.count({30, 660, 36, 50}, kWhite), 100);  // the A hint
    }
    // "Zorvik": shift for the Z, letters, then shift again for the look.
    keys({"Tab", "Down", "Down", "Down", "space", "Tab"});
    keys({"Up", "Up", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "Right", "space"});
    keys({"Left", "Left", "Left", "Left", "Left", "space", "Down", "Down", "space"});
    keys({"Up", "Up", "Right", "Right", "Right", "Right", "space", "Down", "space", "Tab"});
    waitShown("keyboard key=33 shift=1 symbol=0 len=6");
    {
        // The text, the lit shift icon and "K" focused.
        Shot shot("keyboard_2_shift", [](const Shot& s) {
            return s.count({62, 110, 300, 80}, kWhite) > 300 && s.count({42, 546, 118, 80}, kAccent) > 100 &&
                   s.count(gridKey(2, 7), kAccent) > 300;
        });
        ASSERT_TRUE(shot.ok());
    }
    keys({"BackSpace", "space", "Shift_L"});  // symbols: '"', then X types a space
    waitShown("keyboard key=33 shift=1 symbol=1 len=8");
    {
        // "!" where "Q" was, and the quote after "Zorvik".
        Shot shot("keyboard_3_symbols",
                  [](const Shot& s) { return s.count(gridKey(1, 0), kWhite) < 120 && textEnd(s) > 165; });
        ASSERT_TRUE(shot.ok());
    }
    keys({"Alt_L", "Return"});  // Y deletes the space, START confirms
    waitShown("home " + std::to_string(homeRow("Keyboard window")));
    const std::string out = mDemo.out();
    EXPECT_NE(out.find("keyboard confirmed 7\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Zorvik"), std::string::npos) << out;  // the text never reaches the log
    EXPECT_NE(out.find("ImeWindow action, 7 characters"), std::string::npos) << out;
}

TEST_F(WidgetsDemo, SearchKeyboardFiltersAsYouTypeAndHandsTheFocusToTheList) {
    openFromHome("Search keyboard");
    waitShown("keyboard-search key=6 len=0 found=0 list=0");
    keys({"Down", "Down", "Down", "Right", "Right", "Right", "Right", "Right", "Right", "space"});  // "m"
    keys({"Up", "Left", "Left", "Left", "Left", "Left", "Left", "space"});                          // "a"
    waitShown("keyboard-search key=26 len=2 found=4 list=0");
    {
        // "a" is focused, and four titles show, not the five of "m".
        Shot shot("keyboard_4_search", [](const Shot& s) {
            return s.count(searchKey(2, 0), kAccent) > 150 && s.count({600, 90, 600, 4 * 58}, kWhite) > 400 &&
                   s.count({600, 90 + 4 * 58, 600, 58}, kWhite) < 10;
        });
        ASSERT_TRUE(shot.ok());
    }
    EXPECT_NE(mDemo.out().find("keyboard search 1 found 5\n"), std::string::npos);
    key("Left");  // past the left edge: the list takes the focus
    waitShown("keyboard-search key=26 len=2 found=4 list=1");
    {
        // The first title's row filled as focused; no key shown focused.
        Shot shot("keyboard_5_search_list", [](const Shot& s) {
            return focusFill(s, {590, 90, 670, 52}) > 10000 && s.count(searchKey(2, 0), kAccent) == 0;
        });
        ASSERT_TRUE(shot.ok());
    }
    key("Right");
    waitShown("keyboard-search key=26 len=2 found=4 list=0");
    key("Control_L");  // B closes the page
    waitShown("home " + std::to_string(homeRow("Search keyboard")));
}

}  // namespace
}  // namespace widgetsdemo
