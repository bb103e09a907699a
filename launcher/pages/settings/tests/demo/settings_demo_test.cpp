// The settings pages as a player sees them, on the device's X display and
// driven by xdotool: the page of every row kind, and the Display, Volume
// and Keymap pages with their effects on the backlight, the motor and
// system.json. Screenshots stay in the artifacts folder for a look.
#include "devsim.h"
#include "slotctl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using devsim::Area;
using devsim::Rgba;
using devsim::Screenshot;

bool isAccent(const Rgba& c) { return c.g > 0xC0 && c.r < 0x80 && c.b > 0x60 && c.b < 0xE0; }
bool isWhite(const Rgba& c) { return c.r > 0xC0 && c.g > 0xC0 && c.b > 0xC0; }
int accent(const Screenshot& shot, const Area& area) { return shot.count(area, isAccent); }

// The rows' rectangle on the screen: 10 pixels in, 96 high, from y 80.
constexpr int kX = 10;
constexpr int kW = 1260;
int rowTop(int slot) { return 80 + 96 * slot; }

// The right end of the near-white text in a row's box (its anti-aliased
// edge and the glyph's own margin lie a few pixels further); -1 for none.
int textRightEdge(const Screenshot& shot, const Area& box) {
    int right = -1;
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            if (isWhite(shot.pixel(x, y)) && x > right) right = x;
        }
    }
    return right;
}

class SettingsDemo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        devsim::removePath("/mnt/UDISK/system.json");
    }
    void TearDown() override {
        if (mDemo.running()) key("Control_L");  // B closes the page and ends the demo
        mDemo.wait();
    }
    void start(const std::string& page, const std::string& firstState) {
        ASSERT_EQ(mDemo.start({SETTINGS_DEMO_PATH, page}), 0);
        ASSERT_TRUE(devsim::waitForXWindow("^Main$"));
        waitShown(firstState);
    }
    void waitShown(const std::string& state) {
        const std::string line = "shown " + state + "\n";
        ASSERT_TRUE(devsim::waitFor([&] { return seen(line) || !mDemo.running(); })) << mDemo.out() << mDemo.err();
        ASSERT_TRUE(seen(line)) << mDemo.out() << mDemo.err();
        mSeenUpTo = mDemo.out().find(line, mSeenUpTo) + line.size();
    }
    void key(const std::string& name) { ASSERT_EQ(devsim::sendXKeys({name}), 0); }
    // B: the page closes, saves, and the demo ends.
    void close() {
        key("Control_L");
        EXPECT_EQ(mDemo.wait(), 0) << mDemo.err();
    }
    // A key shared memory slot as slotctl prints it.
    std::string slot(int which) {
        std::string out = devsim::runProgram({"/usr/zorvik/bin/slotctl", std::to_string(which)}).out;
        return out.empty() ? out : out.substr(0, out.size() - 1);
    }
    std::string stored(const std::string& settingKey) {
        return devsim::runProgram({"/usr/zorvik/bin/jsonprop", settingKey}).out;
    }
    // A screenshot that shows what ready looks for.
    Screenshot shot(const std::string& name, const std::function<bool(const Screenshot&)>& ready) {
        Screenshot taken = devsim::shotWhen(name, [&](const Screenshot& s) { return s.ok() && ready(s); });
        EXPECT_TRUE(taken.ok() && ready(taken)) << name;
        return taken;
    }
    devsim::Process mDemo;

private:
    bool seen(const std::string& line) { return mDemo.out().find(line, mSeenUpTo) != std::string::npos; }
    size_t mSeenUpTo = 0;
};

TEST_F(SettingsDemo, EveryKindOfRow) {
    start("rows", "0");
    // The tick 25 pixels before the row's end; the value of a label row
    // right-aligned there too; the switch off at x + 1150.
    const Area tick = {kX + kW - 25 - 40, rowTop(0) + 28, 40, 40};
    const Area toggle = {kX + 1150, rowTop(4) + 28, 80, 40};
    auto first = shot("rows-1-first-row", [&](const Screenshot& s) { return accent(s, tick) > 30; });
    EXPECT_NEAR(textRightEdge(first, Area{kX + 900, rowTop(1), 360, 96}), kX + kW - 25, 5);
    EXPECT_LT(accent(first, toggle), 50);
    EXPECT_GT(first.count(Area{kX + 10, rowTop(2) + 24, 48, 48}, isWhite), 50);  // the row's picture

    for (int i = 0; i < 4; ++i) key("Down");
    waitShown("4 off");
    key("space");  // A on the switch
    waitShown("4 on");
    shot("rows-2-switch-on", [&](const Screenshot& s) { return accent(s, toggle) > 1000; });
    EXPECT_EQ(slot(MONITOR_NETPLAY_MODE), "1");

    key("Down");
    waitShown("5 14/20");
    key("Right");
    waitShown("5 15/20");
    // The focused value row: green arrows at x + 745 and x + 1173, the field
    // behind the value from x + 745.
    const Area left = {kX + 745, rowTop(5) + 32, 32, 32};
    const Area right = {kX + 1173, rowTop(5) + 32, 32, 32};
    auto value =
        shot("rows-3-value-arrows", [&](const Screenshot& s) { return accent(s, left) > 30 && accent(s, right) > 30; });
    EXPECT_NE(value.rgb(kX + 800, rowTop(5) + 24), value.rgb(kX + 700, rowTop(5) + 24));
    EXPECT_EQ(accent(value, Area{kX + 745, rowTop(4) + 32, 32, 32}), 0);

    key("Down");  // the page scrolls: rows 1 to 6
    waitShown("6 Europe/Paris");
    auto plain = shot("rows-4-plain-value", [&](const Screenshot& s) {
        return textRightEdge(s, Area{kX + 700, rowTop(5), 560, 96}) > kX + 1100;
    });
    EXPECT_NEAR(textRightEdge(plain, Area{kX + 700, rowTop(5), 560, 96}), kX + kW - 40, 5);
    EXPECT_EQ(accent(plain, Area{kX + 745, rowTop(5) + 32, 32, 32}), 0);  // no arrows
    EXPECT_EQ(slot(MONITOR_VOLUME), "15");
    close();
}

TEST_F(SettingsDemo, DisplayPage) {
    start("display", "0 6/10");
    const long before = devsim::dispBrightness();
    key("Right");
    waitShown("0 7/10");
    EXPECT_GT(devsim::dispBrightness(), before);
    shot("display-1-brightness", [&](const Screenshot& s) {
        return accent(s, Area{kX + 1173, rowTop(0) + 32, 32, 32}) > 30;
    });
    for (int i = 0; i < 3; ++i) key("Down");
    waitShown("3 5 Minutes");
    key("Right");
    waitShown("3 10 Minutes");
    shot("display-2-lock-screen-time", [](const Screenshot&) { return true; });
    for (int i = 0; i < 4; ++i) key("Down");
    waitShown("7 5/10");  // the page scrolled to the last row
    key("Left");
    waitShown("7 4/10");
    EXPECT_EQ(devsim::readFile("/sys/devices/virtual/disp/disp/attr/enhance_bright"), "40");
    shot("display-3-exposure", [](const Screenshot&) { return true; });
    close();
    EXPECT_EQ(stored("brightness"), "7");
    EXPECT_EQ(stored("dimtime"), "600");
    EXPECT_EQ(stored("colorbrightness"), "4");
}

TEST_F(SettingsDemo, VolumePage) {
    start("volume", "0 14/20");
    key("Left");
    waitShown("0 13/20");
    key("Down");
    key("Down");
    waitShown("2 4/5");
    key("Left");
    waitShown("2 3/5");
    EXPECT_EQ(devsim::readFile("/sys/class/motor/voltage"), "3000000");
    EXPECT_TRUE(devsim::waitFor([] { return devsim::readFile("/sys/class/gpio/gpio227/value") == "0"; }));
    shot("volume-1-rumble", [&](const Screenshot& s) {
        return accent(s, Area{kX + 745, rowTop(2) + 32, 32, 32}) > 30;
    });
    close();
    EXPECT_EQ(stored("vol"), "13");
    EXPECT_EQ(stored("rumblelevel"), "3");
}

TEST_F(SettingsDemo, KeymapPage) {
    start("keymap", "0 default");
    key("Right");
    waitShown("0 rotate90");
    shot("keymap-1-rotate90", [](const Screenshot&) { return true; });
    close();
    EXPECT_EQ(stored("keymap"), "1");
}

}  // namespace
