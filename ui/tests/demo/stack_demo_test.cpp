// The demo program as a person uses it: on an X display, driven by keys
// sent with xdotool, checked on screenshots (kept in the artifacts folder).
#include "demo_session.h"
#include "devsim.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using devsim::Rgba;
using devsim::Screenshot;

// The right end of a list row, where no text reaches.
constexpr int kRowProbeX = 1200;
int rowProbeY(int row) { return 80 + row * 70 + 35; }

// The page background: the theme's deep blue-charcoal.
bool isBackground(const Rgba& c) { return c.r < 0x24 && c.g < 0x2A && c.b < 0x34 && c.b > c.r; }
bool isFocusFill(const Rgba& c) { return c.g > 0x40 && c.g > c.r + 0x20; }
bool isUnfocusedRow(const Rgba& c) { return !isFocusFill(c) && c.b < 0x48 && c.b > c.r; }
bool isAccent(const Rgba& c) { return c.g > 0xC0 && c.r < 0x90; }
bool isPanel(const Rgba& c) { return c == Rgba{0x23, 0x2D, 0x3A, 255}; }

class StackDemo : public DemoSession {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        startDemo({STACK_DEMO_PATH});
        waitShown("list 0");
    }
    // The screen once it shows the list with row `row` focused.
    static Screenshot listShot(const std::string& name, int row) {
        return devsim::shotWhen(name, [row](const Screenshot& s) {
            return s.ok() && isFocusFill(s.pixel(kRowProbeX, rowProbeY(row))) && isBackground(s.pixel(5, 400));
        });
    }
};

TEST_F(StackDemo, ListFocusDetailPanelAndBackAgain) {
    {
        Screenshot list = listShot("demo-1-list", 0);
        ASSERT_TRUE(list.ok());
        EXPECT_EQ(list.width(), 1280);
        EXPECT_EQ(list.height(), 720);
        EXPECT_TRUE(isFocusFill(list.pixel(kRowProbeX, rowProbeY(0))));
        EXPECT_TRUE(isUnfocusedRow(list.pixel(kRowProbeX, rowProbeY(2))));
        EXPECT_TRUE(isBackground(list.pixel(5, 400)));
        // Row numbers in the accent; the focused row's accent edge ends inside the screen.
        EXPECT_GT(list.count({28, 85, 60, 65}, isAccent), 50);
        EXPECT_GT(list.count({1260, rowProbeY(0) - 10, 12, 20}, isAccent), 10);
    }
    key("Down");
    key("Down");
    waitShown("list 2");
    {
        Screenshot moved = listShot("demo-2-focus-moved", 2);
        ASSERT_TRUE(moved.ok());
        EXPECT_TRUE(isUnfocusedRow(moved.pixel(kRowProbeX, rowProbeY(0))));
        EXPECT_TRUE(isFocusFill(moved.pixel(kRowProbeX, rowProbeY(2))));
    }
    key("space");  // A
    waitShown("detail 2");
    {
        // The list behind, darkened: still of the background's hue, but darker.
        auto dimmed = [](const Screenshot& s) { return s.pixel(5, 400).b < 0x1C; };
        Screenshot detail = devsim::shotWhen(
            "demo-3-detail", [&](const Screenshot& s) { return isPanel(s.pixel(360, 300)) && dimmed(s); });
        ASSERT_TRUE(detail.ok());
        EXPECT_TRUE(isPanel(detail.pixel(360, 300)));  // the theme's dialog panel
        EXPECT_TRUE(dimmed(detail));
        EXPECT_GT(detail.count({240, 190, 800, 50}, isAccent), 100);  // the row's name as the title
    }
    key("Control_L");  // B closes the detail
    waitShown("list 2");
    const std::string out = mDemo.out();
    EXPECT_LT(out.find("shown detail 2\n"), out.find("a is 54, popup current window\nshown list 2\n")) << out;
    {
        Screenshot back = listShot("demo-4-back", 2);
        ASSERT_TRUE(back.ok());
        EXPECT_TRUE(isFocusFill(back.pixel(kRowProbeX, rowProbeY(2))));
        EXPECT_TRUE(isBackground(back.pixel(5, 400)));
    }
    key("Escape");  // MENU ends the demo
    EXPECT_EQ(mDemo.wait(), 0) << mDemo.err();
    EXPECT_NE(mDemo.out().find("a is 57, popup current window\n"), std::string::npos);
}

}  // namespace
