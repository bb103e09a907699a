// The theme's pictures in place, as a player sees them: each composed
// screen shot on the X display (kept in the artifacts folder) with a few
// key pixels checked, so a picture that slips out of its frame fails.
#include "devsim.h"
#include "slotctl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using devsim::Area;
using devsim::Rgba;
using devsim::Screenshot;

bool near(const Rgba& c, int r, int g, int b, int tolerance = 8) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}
bool isAccent(const Rgba& c) { return c.g > 0xC0 && c.r < 0x90 && c.b > 0x60 && c.b < 0xE0; }
bool isWhite(const Rgba& c) { return c.r > 0xD0 && c.g > 0xD0 && c.b > 0xD0; }
bool isDivider(const Rgba& c) { return near(c, 0x3A, 0x47, 0x58); }

// The first y (from top, or from bottom) of column x where test holds; -1 if none.
int firstRow(const Screenshot& shot, int x, bool fromTop, bool (*test)(const Rgba&)) {
    for (int i = 0; i < shot.height(); ++i) {
        const int y = fromTop ? i : shot.height() - 1 - i;
        if (test(shot.pixel(x, y))) return y;
    }
    return -1;
}

// The first and last x of row y, within [from, to), where test holds.
std::pair<int, int> columnSpan(const Screenshot& shot, int y, int from, int to, bool (*test)(const Rgba&)) {
    int first = -1, last = -1;
    for (int x = from; x < to; ++x) {
        if (!test(shot.pixel(x, y))) continue;
        if (first < 0) first = x;
        last = x;
    }
    return {first, last};
}

class ThemeScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        ASSERT_GE(InitKeyShm(&mShm), 0);
        SetKeyShm(&mShm, MONITOR_VOLUME, 10);
        ASSERT_EQ(mScreens.startOnDisplay({THEME_SCREENS_PATH}), 0);
        // The program logs as it starts; its list of screens is one line.
        auto listed = [&] {
            const std::string out = mScreens.out();
            const size_t at = out.find("\nscreens:");
            return at != std::string::npos && out.find('\n', at + 1) != std::string::npos;
        };
        ASSERT_TRUE(devsim::waitFor([&] { return listed() || !mScreens.running(); })) << mScreens.err();
        ASSERT_TRUE(listed()) << mScreens.out() << mScreens.err();
        const std::string out = mScreens.out();
        const size_t at = out.find("\nscreens:") + 1;
        std::istringstream words(out.substr(at, out.find('\n', at) - at));
        std::string word;
        words >> word;
        while (words >> word) mNames.push_back(word);
    }
    void TearDown() override {
        devsim::sendXKeys({"Escape"});
        EXPECT_EQ(mScreens.wait(), 0) << mScreens.err();
        UninitKeyShm(&mShm);
    }
    // Waits for the screen, shoots it once the display shows it (it differs
    // from the screen before) and moves on to the next one; the shots are
    // numbered in the order shown.
    Screenshot shoot(const std::string& name) {
        const std::string line = "shown " + name + "\n";
        EXPECT_TRUE(devsim::waitFor([&] {
            return mScreens.out().find(line) != std::string::npos || !mScreens.running();
        })) << mScreens.err();
        char number[16];
        snprintf(number, sizeof number, "%02d", ++mShots);
        Screenshot shot =
            devsim::shotWhen(std::string("theme-screens-") + number + "-" + name, [&](const Screenshot& s) {
                return s.ok() && (mLast.ok() ? s.compare(mLast) > 0 : s.count({0, 0, 1280, 720}, [](const Rgba& c) {
                           return c.r + c.g + c.b > 0;
                       }) > 1000);
            });
        EXPECT_TRUE(shot.ok()) << name;
        mLast = shot;
        devsim::sendXKeys({"Right"});
        return shot;
    }
    KeyShmInfo mShm = {-1, nullptr};
    devsim::Process mScreens;
    std::vector<std::string> mNames;
    int mShots = 0;
    Screenshot mLast;
};

// Where the line under the current tab's title ("Setting") shows, and
// where the top edge of the pill behind it does.
const Area kTabLine = {560, 55, 300, 4};
const Area kTabPillTop = {560, 12, 300, 3};

// The grid's cell c (row 0): its 96 px icon's box.
Area settingsIcon(int c) { return {20 + 315 * c + 99, 90 + 58, 96, 96}; }

void checkSettingsTab(const Screenshot& shot) {
    // Wi-Fi focused: its icon in the accent only; Display not focused: white only.
    EXPECT_GT(shot.count(settingsIcon(2), isAccent), 300);
    EXPECT_EQ(shot.count(settingsIcon(2), isWhite), 0);
    EXPECT_GT(shot.count(settingsIcon(0), isWhite), 300);
    EXPECT_EQ(shot.count(settingsIcon(0), isAccent), 0);
    // The grid has the focus: the line under the current tab's title, no pill.
    EXPECT_GT(shot.count(kTabLine, isAccent), 400);
    EXPECT_EQ(shot.count(kTabPillTop, isAccent), 0);
}

void checkTabBarFocused(const Screenshot& shot) {
    EXPECT_EQ(shot.count({0, 90, 1280, 560}, isAccent), 0);  // no grid item focused
    // The pill behind the current title: its accent edge and soft fill.
    EXPECT_GT(shot.count(kTabPillTop, isAccent), 300);
    EXPECT_GT(shot.count({560, 20, 300, 30}, [](const Rgba& c) { return c.g > c.r + 0x18 && c.g > c.b; }), 500);
}

// The focused pop-up row lies 8 px inside the frame's visible edges.
void checkPopUpFocusInsideFrame(const Screenshot& shot, int rowY) {
    const int middle = rowY + 30;
    const std::pair<int, int> frame = columnSpan(shot, middle, 300, 980, isDivider);
    const std::pair<int, int> focus = columnSpan(shot, middle, 300, 980, isAccent);
    EXPECT_EQ(frame.first, 342);
    EXPECT_EQ(frame.second, 937);
    EXPECT_EQ(focus.first - frame.first, 8);
    EXPECT_EQ(frame.second - focus.second, 8);
}

// The frame pads its rows alike above and below: what it shows above
// the first row's focus is the same for one row and for eight.
int framePaddingAboveFocus(const Screenshot& shot, int rows, int firstRowY) {
    const int top = firstRow(shot, 640, true, isDivider);
    const int bottom = firstRow(shot, 640, false, isDivider);
    EXPECT_NEAR(top + bottom, 2 * firstRowY + rows * 60 - 1, 1) << rows;
    return firstRow(shot, 640, true, isAccent) - top;
}

void checkDialog(const Screenshot& shot) {
    const int panelBottom = firstRow(shot, 640, false, isDivider);
    const int okBottom = firstRow(shot, 800, false, isAccent);
    ASSERT_GT(okBottom, 0);
    EXPECT_GT(panelBottom - okBottom, 16) << "the buttons sit inside the panel";
    EXPECT_GT(shot.count({240, 180, 800, 60}, isAccent), 200);  // the title
}

TEST_F(ThemeScreens, EveryScreenAndTheContactSheet) {
    ASSERT_GE(mNames.size(), 9u);
    int paddingOneRow = -1;
    for (const std::string& name : mNames) {
        Screenshot shot = shoot(name);
        if (!shot.ok()) continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(shot.width(), 1280);
        if (name == "settings-tab") checkSettingsTab(shot);
        if (name == "tab-bar-focused") checkTabBarFocused(shot);
        if (name == "popup-1-row") {
            checkPopUpFocusInsideFrame(shot, 330);
            paddingOneRow = framePaddingAboveFocus(shot, 1, 330);
        }
        if (name == "popup-3-rows") checkPopUpFocusInsideFrame(shot, 270 + 60);
        if (name == "popup-8-rows") {
            checkPopUpFocusInsideFrame(shot, 120);
            EXPECT_EQ(framePaddingAboveFocus(shot, 8, 120), paddingOneRow);
        }
        if (name == "system-dialog") checkDialog(shot);
    }
}

// The Wi-Fi glyph's round caps inside the picture at every size it is
// drawn, the focused one in the accent; the battery's outline pure white.
TEST(ThemePictures, WifiArcsInsideTheirPicturesAndTheFocusedOneGreen) {
    const std::string skin = "/usr/zorvik/res/skin/";
    for (const char* name : {"ic-wifi-01", "ic-wifi-02", "ic-wifi-03", "ic-setting-wifi-01", "ic-setting-wifi-03",
                             "ic-wifi", "ic-wifi-n"}) {
        Screenshot picture = Screenshot::load(skin + name + ".png");
        ASSERT_TRUE(picture.ok()) << name;
        const int w = picture.width(), h = picture.height();
        auto opaque = [](const Rgba& c) { return c.a > 0; };
        for (const Area& edge : {Area{0, 0, 1, h}, Area{w - 1, 0, 1, h}, Area{0, 0, w, 1}, Area{0, h - 1, w, 1}})
            EXPECT_EQ(picture.count(edge, opaque), 0) << name << " reaches its edge";
    }
    Screenshot focused = Screenshot::load(skin + "ic-wifi.png");
    EXPECT_EQ(focused.count({0, 0, 96, 96}, [](const Rgba& c) { return c.a > 128 && !isAccent(c); }), 0);
    Screenshot battery = Screenshot::load(skin + "ic-batery-100%.png");
    EXPECT_EQ(battery.pixel(12, 9), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(battery.pixel(2, 16), (Rgba{255, 255, 255, 255}));
}

}  // namespace
