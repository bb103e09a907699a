// The settings pages as a player sees them, on the device's X display and
// driven by xdotool: the page of every row kind, and the Display, Volume
// and Keymap pages with their effects on the backlight, the motor and
// system.json. Screenshots stay in the artifacts folder for a look.
#include "demo_session.h"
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

// The first and the last row of the area that hold a pixel for which test
// holds; -1 for none.
int topRow(const Screenshot& shot, const Area& area, bool (*test)(const Rgba&)) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        if (shot.count(Area{area.x, y, area.w, 1}, test) > 0) return y;
    }
    return -1;
}
int bottomRow(const Screenshot& shot, const Area& area, bool (*test)(const Rgba&)) {
    for (int y = area.y + area.h - 1; y >= area.y; --y) {
        if (shot.count(Area{area.x, y, area.w, 1}, test) > 0) return y;
    }
    return -1;
}

// The row whose focus frame, in the accent, the page shows, and no other row's.
bool focusOn(const Screenshot& shot, int slot) {
    for (int other = 0; other < 6; ++other) {
        const int inFrame = accent(shot, Area{0, rowTop(other), 1280, 96});
        if (other == slot ? inFrame < 4000 : inFrame > 0) return false;
    }
    return true;
}

// A dialog's two buttons: the focused one framed in the accent, the other not.
const Area kCancelButton = {342, 504, 236, 60};
const Area kOkButton = {682, 504, 236, 60};
bool buttonFocused(const Screenshot& shot, const Area& focused, const Area& other) {
    return accent(shot, focused) > 1000 && accent(shot, other) < 500;
}

// "reboot" answers once this file appears (at most in a minute): the
// progress dialog behind it stays up for the test's screenshot.
constexpr char kWaitOver[] = "/tmp/settingsdemo-wait-over";
const char kSlowReboot[] = "for i in $(seq 600); do [ -f /tmp/settingsdemo-wait-over ] && exit 0; sleep 0.1; done\n";

class SettingsDemo : public DemoSession {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        devsim::removePath("/mnt/UDISK/system.json");
        devsim::removePath(kWaitOver);
    }
    // Started as a plain program: its leak check stays on.
    void start(const std::string& page, const std::string& firstState) {
        ASSERT_EQ(mDemo.start({SETTINGS_DEMO_PATH, page}), 0);
        ASSERT_TRUE(devsim::waitForXWindow("^Main$"));
        waitShown(firstState);
    }
    // The next announced state that starts with prefix and goes on (a row
    // not drawn yet has no value); the rest of it.
    std::string waitShownStarting(const std::string& prefix) {
        const std::string line = "\nshown " + prefix;
        std::string rest;
        devsim::waitFor([&] {
            const std::string out = mDemo.out();
            for (size_t at = out.find(line, mSeenUpTo ? mSeenUpTo - 1 : 0); at != std::string::npos;
                 at = out.find(line, at + 1)) {
                const size_t end = out.find('\n', at + 1);
                if (end == std::string::npos) break;
                rest = out.substr(at + line.size(), end - at - line.size());
                if (rest.empty()) continue;
                mSeenUpTo = end + 1;
                return true;
            }
            rest.clear();
            return !mDemo.running();
        });
        EXPECT_FALSE(rest.empty()) << prefix << "\n" << mDemo.out();
        return rest;
    }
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
    // "10 Minutes" with its arrows, wider than the "5 Minutes" before it.
    shot("display-2-lock-screen-time", [&](const Screenshot& s) {
        return accent(s, Area{kX + 745, rowTop(3) + 32, 32, 32}) > 30 &&
               s.box(Area{kX + 790, rowTop(3) + 10, 370, 76}, isWhite).w > 162;
    });
    for (int i = 0; i < 4; ++i) key("Down");
    waitShown("7 5/10");  // the page scrolled to the last row
    key("Left");
    waitShown("7 4/10");
    EXPECT_EQ(devsim::readFile("/sys/devices/virtual/disp/disp/attr/enhance_bright"), "40");
    // For the album: the exposure is checked in its file and in system.json.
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
    // For the album: the keymap is checked where it is stored.
    shot("keymap-1-rotate90", [](const Screenshot&) { return true; });
    close();
    EXPECT_EQ(stored("keymap"), "1");
}

// The System page and the pages and dialogs it opens: About, the four
// confirmations (cancelled, and confirmed through the stand-ins), Date And
// Time with its network switch and Set Date.
TEST_F(SettingsDemo, SystemPageAndWhatItOpens) {
    devsim::writeFile("/mnt/romwinidx.json", "{}");
    start("system", "0");
    auto page = shot("system-1-rows", [&](const Screenshot& s) {
        return accent(s, Area{kX + 1150, rowTop(1) + 28, 80, 40}) < 50 &&
               textRightEdge(s, Area{kX, rowTop(0), 600, 96}) > 0;
    });

    // Device Info, the last row: the About page, values right-aligned.
    key("Up");
    waitShown("8");
    key("space");
    waitShown("w17 0");
    auto about = shot("system-2-about", [&](const Screenshot& s) {
        return textRightEdge(s, Area{kX + 700, rowTop(2), 560, 96}) > kX + 1100;
    });
    EXPECT_NEAR(textRightEdge(about, Area{kX + 700, rowTop(2), 560, 96}), kX + kW - 25, 5);
    keys("Down", 8);
    waitShown("w17 8");
    // For the album: the About page's values are checked on its first rows.
    shot("system-3-about-last-rows", [](const Screenshot&) { return true; });
    key("Control_L");
    waitShown("8");

    // Power off asked and cancelled with B; Factory Reset cancelled on its
    // Cancel button: nothing ran, nothing was deleted.
    key("Down");
    waitShown("0");
    key("space");
    waitShown("dialog 86 1");
    shot("system-4-power-off-dialog", [](const Screenshot& s) { return buttonFocused(s, kOkButton, kCancelButton); });
    key("Control_L");
    waitShown("0");
    keys("Down", 4);
    waitShown("4");
    key("space");
    waitShown("dialog 67 1");
    key("Left");
    waitShown("dialog 67 0");
    shot("system-5-factory-reset-cancel",
         [](const Screenshot& s) { return buttonFocused(s, kCancelButton, kOkButton); });
    key("space");
    waitShown("4");
    EXPECT_TRUE(devsim::calls().empty());
    EXPECT_TRUE(devsim::fileExists("/mnt/romwinidx.json"));

    // Refresh Roms confirmed: the ROM data job runs and the page stays.
    keys("Up", 2);
    waitShown("2");
    key("space");
    waitShown("dialog 54 1");
    key("space");
    waitShown("2");
    EXPECT_FALSE(devsim::fileExists("/mnt/romwinidx.json"));

    // Flash Mode confirmed: "reboot efex" through its stand-in, the progress
    // dialog up while the system would go down (until the test says so).
    ASSERT_EQ(devsim::setCanned("reboot", kSlowReboot), 0);
    keys("Down", 5);
    waitShown("7");
    key("space");
    waitShown("dialog 29 1");
    key("space");
    ASSERT_TRUE(devsim::waitFor([] { return !devsim::callsOf("reboot").empty(); }));
    // The job starts with the progress dialog, which comes up a frame later:
    // the confirmation's OK button is gone then, a busy dot is lit.
    const Area dots = {560, 340, 160, 40};
    auto progress = shot("system-6-flash-mode-progress", [&](const Screenshot& s) {
        return accent(s, Area{682, 504, 236, 60}) < 20 && accent(s, dots) > 30;
    });
    devsim::writeFile(kWaitOver, "");
    devsim::clearCanned("reboot");
    // The dots clear of the text's capitals below them ("Flash Mode").
    const int dotsEnd = bottomRow(progress, dots, isAccent),
              textTop = topRow(progress, Area{440, 360, 400, 60}, isWhite);
    EXPECT_GE(textTop - dotsEnd, 8) << "dots down to y " << dotsEnd << ", text from y " << textTop;
    // The page around the panel dimmed, as behind every other dialog: a row
    // left of the panel against the same row on the page alone.
    EXPECT_LT(devsim::relativeLuminance(progress.pixel(20, 300)), 0.6 * devsim::relativeLuminance(page.pixel(20, 300)))
        << std::hex << progress.rgb(20, 300) << " " << page.rgb(20, 300);
    EXPECT_EQ(devsim::calls(), (std::vector<devsim::Call>{{"reboot", "efex"}}));
    waitShown("7");
    devsim::clearCalls();

    // Date And Time: network time off adds Set Date; Set Date edited sets
    // the clocks when it closes.
    keys("Up", 4);
    waitShown("3");
    key("space");
    waitShown("w42 0 Default");
    // The zone browser: a folder opens, a zone file is linked and saved.
    key("space");
    waitShown("w43 0 Africa");
    // The folders' names on the left, no value on the right as the page before had.
    shot("system-7-time-zone-folders", [](const Screenshot& s) {
        return textRightEdge(s, Area{kX, rowTop(0), 600, 96}) > 0 &&
               textRightEdge(s, Area{kX + 700, rowTop(0), 560, 96}) < 0;
    });
    // The folder opens through a posted event, behind any key already sent:
    // Down waits until it is shown.
    key("space");
    waitShown("w43 0 ..");
    key("Down");  // Abidjan
    waitShown("w43 1 Abidjan");
    shot("system-8-time-zone-files", [](const Screenshot& s) { return focusOn(s, 1); });
    key("space");
    waitShown("w42 0 Africa/Abidjan");
    // The page may be drawn before the link and the setting are written.
    EXPECT_TRUE(devsim::waitFor([&] { return stored("timezone") == "Africa/Abidjan"; }));
    EXPECT_EQ(devsim::runProgram({"readlink", "/tmp/localtime"}).out, "/usr/share/zoneinfo/Africa/Abidjan\n");
    EXPECT_EQ(stored("timezone"), "Africa/Abidjan");
    keys("Down", 2);
    waitShown("w42 2 on");
    key("space");
    waitShown("w42 2 off");
    EXPECT_EQ(devsim::calls(), (std::vector<devsim::Call>{{"init.d/sysntpd", "disable"}, {"init.d/ntpd", "stop"}}));
    key("Down");
    const std::string shownTime = waitShownStarting("w42 3 ");
    EXPECT_EQ(shownTime.size(), 19u) << shownTime;  // mm/dd/YYYY HH:MM:SS
    shot("system-9-date-and-time", [&](const Screenshot& s) {
        return textRightEdge(s, Area{kX + 700, rowTop(3), 560, 96}) > kX + 1100;
    });
    key("space");
    const std::string yearShown = waitShownStarting("w44 0 ");
    ASSERT_FALSE(yearShown.empty());
    const int year = std::stoi(yearShown);
    key("Right");
    waitShown("w44 0 " + std::to_string(year + 1));
    shot("system-10-set-date", [&](const Screenshot& s) {
        return accent(s, Area{kX + 1173, rowTop(0) + 32, 32, 32}) > 30;
    });
    key("Control_L");
    waitShownStarting("w42 3 " + shownTime.substr(0, 6) + std::to_string(year + 1));
    std::vector<devsim::Call> set = devsim::calls();
    ASSERT_EQ(set.size(), 4u);
    EXPECT_EQ(set[2].size(), 3u);
    EXPECT_EQ(set[2][0] + " " + set[2][1] + " " + set[2][2].substr(0, 4), "date -s " + std::to_string(year + 1));
    EXPECT_EQ(set[3], (devsim::Call{"hwclock", "-w"}));
    key("Control_L");
    waitShown("3");
    close();
    EXPECT_EQ(stored("usenetworktime"), "0");
}

// With a second language: the Language row, the page of flags, and the
// System page in the language chosen, saved when it closes.
TEST_F(SettingsDemo, LanguagePage) {
    start("system-de", "0");
    key("Down");
    waitShown("1");
    shot("language-1-system-with-language", [](const Screenshot& s) { return focusOn(s, 1); });
    key("space");
    waitShown("w22 0");
    auto flags = shot("language-2-flags", [&](const Screenshot& s) {
        return s.count(Area{kX, rowTop(1), 300, 96},
                       [](const Rgba& c) { return c.r > 0xF0 && c.g > 0xB0 && c.b < 0x40; }) > 1000;
    });
    // The flag (120 px) comes with the language's name beside it, readable.
    const Area name = {kX + 10 + 120 + 10, rowTop(1) + 8, 300, 80};
    EXPECT_GT(flags.count(name, isWhite), 200);
    EXPECT_GT(flags.textContrast(name), 4.5);
    key("Down");
    waitShown("w22 1");
    key("space");
    waitShown("1");
    // "Ausschalten" on the first row ends right of where "Power off" did (x 206).
    shot("language-3-system-in-german", [](const Screenshot& s) {
        return focusOn(s, 1) && textRightEdge(s, Area{kX, rowTop(0), 600, 96}) > 225;
    });
    close();
    EXPECT_EQ(stored("language"), "de.lang");
}

// The theme page over another page: the tick on the built-in theme, and a
// theme chosen shows at once below and is saved.
TEST_F(SettingsDemo, ThemePage) {
    start("theme", "w24 0");
    shot("theme-1-ticked-default", [&](const Screenshot& s) {
        return accent(s, Area{kX + kW - 25 - 40, rowTop(0) + 28, 40, 40}) > 30;
    });
    key("Down");
    waitShown("w24 1");
    key("space");
    waitShown("0");
    auto blue = shot("theme-2-blue-theme", [](const Screenshot& s) {
        const Rgba c = s.pixel(640, 700);
        return c.b > 0xA0 && c.r < 0x40;
    });
    (void)blue;
    close();
    EXPECT_EQ(stored("theme"), "/tmp/settingsdemo-themes/Blue/");
}

}  // namespace
