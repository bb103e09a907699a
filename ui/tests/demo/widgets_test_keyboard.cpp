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

TEST_F(WidgetsDemo, KeyboardWindowTypesWithShiftAndSymbolsAndHandsTheTextOver) {
    openFromHome("Keyboard window");
    waitShown("keyboard key=6 shift=0 symbol=0 len=0");
    {
        Shot shot("keyboard_1_window");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(shot.count(gridKey(0, 0), kAccent), 300);  // "1" is focused
        EXPECT_EQ(shot.count(gridKey(0, 1), kAccent), 0);
        EXPECT_GT(shot.count(gridKey(0, 1), kWhite), 30);       // its label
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
        Shot shot("keyboard_2_shift");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(shot.count({62, 110, 300, 80}, kWhite), 300);   // the text
        EXPECT_GT(shot.count({42, 546, 118, 80}, kAccent), 100);  // the lit shift icon
        EXPECT_GT(shot.count(gridKey(2, 7), kAccent), 300);       // "K" is focused
    }
    keys({"BackSpace", "space", "Shift_L"});  // symbols: '"', then X types a space
    waitShown("keyboard key=33 shift=1 symbol=1 len=8");
    Shot("keyboard_3_symbols");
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
        Shot shot("keyboard_4_search");
        ASSERT_TRUE(shot.ok());
        EXPECT_GT(shot.count(searchKey(2, 0), kAccent), 150);        // "a" is focused
        EXPECT_GT(shot.count({600, 90, 600, 4 * 58}, kWhite), 400);  // four titles
        EXPECT_LT(shot.count({600, 90 + 4 * 58, 600, 58}, kWhite), 10);
    }
    EXPECT_NE(mDemo.out().find("keyboard search 1 found 5\n"), std::string::npos);
    key("Left");  // past the left edge: the list takes the focus
    waitShown("keyboard-search key=26 len=2 found=4 list=1");
    {
        Shot shot("keyboard_5_search_list");
        ASSERT_TRUE(shot.ok());
        EXPECT_EQ(shot.count(searchKey(2, 0), kAccent), 0);  // no key shown focused
    }
    key("Right");
    waitShown("keyboard-search key=26 len=2 found=4 list=0");
    key("Control_L");  // B closes the page
    waitShown("home " + std::to_string(homeRow("Search keyboard")));
}

}  // namespace
}  // namespace widgetsdemo
