// The built-in theme as a player sees it: a page with both bars, its
// background and the busy animation on an X display, with the status
// icons driven by the device's files and processes. The screenshots stay
// in the artifacts folder for a look.
#include "demo_session.h"
#include "devsim.h"
#include "slotctl.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using devsim::Area;
using devsim::Rgba;
using devsim::Screenshot;

bool isAccent(const Rgba& c) { return c.g > 0xC0 && c.r < 0x80 && c.b > 0x60 && c.b < 0xE0; }
bool isWhite(const Rgba& c) { return c.r > 0xC0 && c.g > 0xC0 && c.b > 0xC0; }

bool isPageBackground(const Rgba& c) { return c.r < 0x30 && c.g < 0x38 && c.b < 0x44 && c.b > c.r; }

// A running process whose program path names the tool.
class FakeTool {
public:
    explicit FakeTool(const std::string& name) {
        std::string path = "/tmp/" + name;
        devsim::writeFile(path, devsim::readFile("/bin/sleep"), 0755);
        char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>("120"), nullptr};
        posix_spawn(&mPid, path.c_str(), nullptr, nullptr, argv, environ);
    }
    ~FakeTool() {
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
    }

private:
    pid_t mPid = -1;
};

void setBattery(const std::string& capacity, const std::string& status, const std::string& online) {
    devsim::writeFile("/sys/class/power_supply/axp2202-battery/capacity", capacity + "\n");
    devsim::writeFile("/sys/class/power_supply/axp2202-battery/status", status + "\n");
    devsim::writeFile("/sys/class/power_supply/axp2202-usb/online", online + "\n");
}

class ThemeDemo : public DemoSession {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        ASSERT_GE(InitKeyShm(&mShm), 0);
        SetKeyShm(&mShm, MONITOR_VOLUME, 10);
        devsim::makeFolders("/tmp/themedemo");
        setBattery("80", "Discharging", "0");
        scene("id=start\ntitle=ZORVIK\ntype=0\n");
        startDemo({THEME_DEMO_PATH});
        waitShown("start");
    }
    void TearDown() override {
        scene("quit=1\n");
        EXPECT_EQ(mDemo.wait(), 0) << mDemo.err();
        DemoSession::TearDown();
        UninitKeyShm(&mShm);
    }
    void scene(const std::string& text) { devsim::writeFile("/tmp/themedemo/scene", text); }
    void show(const std::string& id, const std::string& text) {
        scene("id=" + id + "\n" + text);
        waitShown(id);
    }
    KeyShmInfo mShm = {-1, nullptr};
};

// Box of the n-th status icon after the battery group of an 80 % battery.
Area statusBox(int n) { return Area{1256 - 99 - 33 - n * 42, 19, 33, 32}; }

TEST_F(ThemeDemo, MainPageWithTheLogoAnd24HourClock) {
    show("tabs-24h", "title=ZORVIK\ntype=0\nclock24=1\n");
    auto shown = [](const Screenshot& s) {
        return s.ok() && isPageBackground(s.pixel(640, 400)) && s.count({14, 23, 34, 34}, isAccent) > 200 &&
               s.count({600, 660, 40, 50}, isAccent) > 20 && s.count({30, 660, 36, 50}, isWhite) > 200 &&
               s.count(statusBox(0), isWhite) > 20 && s.count({1223, 19, 33, 32}, isWhite) > 50;
    };
    auto shot = devsim::shotWhen("theme-1-tabs-24h", shown);
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(isPageBackground(shot.pixel(640, 400)));
    EXPECT_GT(shot.count({14, 23, 34, 34}, isAccent), 200);   // the logo's badge
    EXPECT_GT(shot.count({600, 660, 40, 50}, isAccent), 20);  // AM/PM
    EXPECT_GT(shot.count({30, 660, 36, 50}, isWhite), 200);   // the A hint
    EXPECT_GT(shot.count(statusBox(0), isWhite), 20);         // the sound icon
    EXPECT_GT(shot.count({1223, 19, 33, 32}, isWhite), 50);   // the battery
}

TEST_F(ThemeDemo, SettingsPageWithEveryRadioMutedAnd12HourClock) {
    SetKeyShm(&mShm, MONITOR_VOLUME, 0);
    devsim::writeFile("/dev/dsp1", "");
    FakeTool supplicant("wpa_supplicant");
    show("settings-12h",
         "title=Setting\ntype=5\nclock24=0\nwifi_rssi=-60\nbt=input-gaming@11:22,audio-headset@33:44\n");
    auto allIcons = [](const Screenshot& s) {
        for (int n = 0; n < 5; ++n)
            if (!s.ok() || s.count(statusBox(n), isWhite) <= 15) return false;
        return s.count({110, 22, 200, 40}, isWhite) > 100;
    };
    auto shot = devsim::shotWhen("theme-2-settings-12h-radios-mute", allIcons);
    ASSERT_TRUE(shot.ok());
    EXPECT_GT(shot.count({110, 22, 200, 40}, isWhite), 100);  // the title
    for (int n = 0; n < 5; ++n) EXPECT_GT(shot.count(statusBox(n), isWhite), 15) << n;
    devsim::removePath("/dev/dsp1");
}

TEST_F(ThemeDemo, EachBatteryLevelChargingAndTheHotspot) {
    FakeTool hostapd("hostapd");
    struct Level {
        const char* capacity;
        const char* status;
        const char* online;
    };
    const Level levels[] = {{"100", "Full", "1"},       {"80", "Discharging", "0"}, {"57", "Charging", "0"},
                            {"30", "Discharging", "0"}, {"12", "Discharging", "0"}, {"3", "Discharging", "0"}};
    for (const Level& level : levels) {
        // The screen before the change: the page redraws the battery every
        // frame, so it may show the new level before the next scene does.
        const std::string before = devsim::displayImage();
        setBattery(level.capacity, level.status, level.online);
        const std::string id = std::string("battery-") + level.capacity + (level.online[0] == '1' ? "-usb" : "") +
                               (std::string(level.status) == "Charging" ? "-charging" : "");
        show(id, "title=Games\ntype=34\nbt=phone@55:66\n");
        EXPECT_TRUE(devsim::waitForDisplayChange(before)) << id;  // at least the percentage differs
        bool charging = level.online[0] == '1' || std::string(level.status) == "Charging";
        auto showsBolt = [](const Screenshot& s) { return s.count({1240, 19, 33, 32}, isAccent) > 10; };
        auto shot =
            devsim::shotWhen("theme-3-" + id, [&](const Screenshot& s) { return s.ok() && showsBolt(s) == charging; });
        ASSERT_TRUE(shot.ok());
        EXPECT_EQ(showsBolt(shot), charging) << id;
    }
}

// The busy animation cycles blank, one, two, three and four lit dots at
// one frame per 100 ms: its shots wait for a frame with lit dots.
bool litDots(const Screenshot& s) { return s.count({580, 300, 120, 20}, isAccent) > 50; }

TEST_F(ThemeDemo, BusyAnimationWithAndWithoutTheCounter) {
    show("busy-counter", "title=ZORVIK\nbusy=1\ncounter=1\ntotal=120\ndone=7\n");
    {
        auto shot = devsim::shotWhen("theme-4-busy-counter", [](const Screenshot& s) {
            return s.ok() && isPageBackground(s.pixel(640, 200)) && s.count({595, 330, 100, 80}, isWhite) > 50 &&
                   litDots(s);
        });
        ASSERT_TRUE(shot.ok());
        EXPECT_TRUE(litDots(shot));
        EXPECT_TRUE(isPageBackground(shot.pixel(640, 200)));
        EXPECT_GT(shot.count({595, 330, 100, 80}, isWhite), 50);  // "  7/120"
    }
    show("busy-message", "title=ZORVIK\nbusy=1\ncounter=0\n");
    auto shot = devsim::shotWhen("theme-5-busy-message", [](const Screenshot& s) {
        return s.ok() && s.count({500, 330, 280, 30}, isWhite) > 50 && litDots(s);
    });
    ASSERT_TRUE(shot.ok());
    EXPECT_TRUE(litDots(shot));
    EXPECT_GT(shot.count({500, 330, 280, 30}, isWhite), 50);  // "Loading"
}

}  // namespace
