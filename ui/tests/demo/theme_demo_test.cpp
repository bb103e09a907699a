// The built-in theme as a player sees it: a page with both bars, its
// background and the busy animation on an X display, with the status
// icons driven by the device's files and processes. The screenshots stay
// in the artifacts folder for a look.
#include "devsim.h"
#include "slotctl.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

class Shot {
public:
    explicit Shot(const std::string& name) {
        std::string path = devsim::screenshot(name);
        EXPECT_FALSE(path.empty());
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            mImage = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot() { SDL_FreeSurface(mImage); }
    bool ok() const { return mImage && mImage->w == 1280 && mImage->h == 720; }
    Rgb at(int x, int y) const {
        Uint32 p = static_cast<const Uint32*>(mImage->pixels)[y * mImage->pitch / 4 + x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }
    // Pixels of the area that are the theme's accent, or near white.
    int count(const SDL_Rect& area, bool accent) const {
        int found = 0;
        for (int y = area.y; y < area.y + area.h; ++y) {
            for (int x = area.x; x < area.x + area.w; ++x) {
                Rgb c = at(x, y);
                bool isAccent = c.g > 0xC0 && c.r < 0x80 && c.b > 0x60 && c.b < 0xE0;
                bool isWhite = c.r > 0xC0 && c.g > 0xC0 && c.b > 0xC0;
                if (accent ? isAccent : isWhite) ++found;
            }
        }
        return found;
    }

private:
    SDL_Surface* mImage = nullptr;
};

bool isPageBackground(Rgb c) { return c.r < 0x30 && c.g < 0x38 && c.b < 0x44 && c.b > c.r; }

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

class ThemeDemo : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(devsim::hasDisplay());
        ASSERT_GE(InitKeyShm(&mShm), 0);
        SetKeyShm(&mShm, MONITOR_VOLUME, 10);
        devsim::makeFolders("/tmp/themedemo");
        setBattery("80", "Discharging", "0");
        scene("id=start\ntitle=ZORVIK\ntype=0\n");
        const char* asan = getenv("ASAN_OPTIONS");
        const std::string saved = asan ? asan : "";
        setenv("ASAN_OPTIONS", (saved + (saved.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
        const int started = mDemo.start({THEME_DEMO_PATH});
        setenv("ASAN_OPTIONS", saved.c_str(), 1);
        ASSERT_EQ(started, 0);
        waitShown("start");
    }
    void TearDown() override {
        scene("quit=1\n");
        EXPECT_EQ(mDemo.wait(), 0) << mDemo.err();
        UninitKeyShm(&mShm);
    }
    void scene(const std::string& text) { devsim::writeFile("/tmp/themedemo/scene", text); }
    void show(const std::string& id, const std::string& text) {
        scene("id=" + id + "\n" + text);
        waitShown(id);
    }
    void waitShown(const std::string& id) {
        const std::string line = "shown " + id + "\n";
        ASSERT_TRUE(devsim::waitFor([&] { return mDemo.out().find(line) != std::string::npos || !mDemo.running(); }))
            << mDemo.err();
        ASSERT_NE(mDemo.out().find(line), std::string::npos) << mDemo.err();
    }
    KeyShmInfo mShm = {-1, nullptr};
    devsim::Process mDemo;
};

// Box of the n-th status icon after the battery group of an 80 % battery.
SDL_Rect statusBox(int n) { return SDL_Rect{1256 - 99 - 33 - n * 42, 19, 33, 32}; }

TEST_F(ThemeDemo, MainPageWithTheLogoAnd24HourClock) {
    show("tabs-24h", "title=ZORVIK\ntype=0\nclock24=1\n");
    auto shown = [](const Shot& s) {
        return s.ok() && isPageBackground(s.at(640, 400)) && s.count(SDL_Rect{14, 23, 34, 34}, true) > 200 &&
               s.count(SDL_Rect{600, 660, 40, 50}, true) > 20 && s.count(SDL_Rect{30, 660, 36, 50}, false) > 200 &&
               s.count(statusBox(0), false) > 20 && s.count(SDL_Rect{1223, 19, 33, 32}, false) > 50;
    };
    auto shot = devsim::shotWhen<Shot>("theme-1-tabs-24h", shown);
    ASSERT_TRUE(shot->ok());
    EXPECT_TRUE(isPageBackground(shot->at(640, 400)));
    EXPECT_GT(shot->count(SDL_Rect{14, 23, 34, 34}, true), 200);    // the logo's badge
    EXPECT_GT(shot->count(SDL_Rect{600, 660, 40, 50}, true), 20);   // AM/PM
    EXPECT_GT(shot->count(SDL_Rect{30, 660, 36, 50}, false), 200);  // the A hint
    EXPECT_GT(shot->count(statusBox(0), false), 20);                // the sound icon
    EXPECT_GT(shot->count(SDL_Rect{1223, 19, 33, 32}, false), 50);  // the battery
}

TEST_F(ThemeDemo, SettingsPageWithEveryRadioMutedAnd12HourClock) {
    SetKeyShm(&mShm, MONITOR_VOLUME, 0);
    devsim::writeFile("/dev/dsp1", "");
    FakeTool supplicant("wpa_supplicant");
    show("settings-12h",
         "title=Setting\ntype=5\nclock24=0\nwifi_rssi=-60\nbt=input-gaming@11:22,audio-headset@33:44\n");
    auto allIcons = [](const Shot& s) {
        for (int n = 0; n < 5; ++n)
            if (!s.ok() || s.count(statusBox(n), false) <= 15) return false;
        return s.count(SDL_Rect{110, 22, 200, 40}, false) > 100;
    };
    auto shot = devsim::shotWhen<Shot>("theme-2-settings-12h-radios-mute", allIcons);
    ASSERT_TRUE(shot->ok());
    EXPECT_GT(shot->count(SDL_Rect{110, 22, 200, 40}, false), 100);  // the title
    for (int n = 0; n < 5; ++n) EXPECT_GT(shot->count(statusBox(n), false), 15) << n;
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
        setBattery(level.capacity, level.status, level.online);
        const std::string id = std::string("battery-") + level.capacity + (level.online[0] == '1' ? "-usb" : "") +
                               (std::string(level.status) == "Charging" ? "-charging" : "");
        const std::string before = devsim::displayImage();
        show(id, "title=Games\ntype=34\nbt=phone@55:66\n");
        EXPECT_TRUE(devsim::waitForDisplayChange(before)) << id;  // at least the percentage differs
        bool charging = level.online[0] == '1' || std::string(level.status) == "Charging";
        auto showsBolt = [](const Shot& s) { return s.count(SDL_Rect{1240, 19, 33, 32}, true) > 10; };
        auto shot =
            devsim::shotWhen<Shot>("theme-3-" + id, [&](const Shot& s) { return s.ok() && showsBolt(s) == charging; });
        ASSERT_TRUE(shot->ok());
        EXPECT_EQ(showsBolt(*shot), charging) << id;
    }
}

TEST_F(ThemeDemo, BusyAnimationWithAndWithoutTheCounter) {
    show("busy-counter", "title=ZORVIK\nbusy=1\ncounter=1\ntotal=120\ndone=7\n");
    {
        auto shot = devsim::shotWhen<Shot>("theme-4-busy-counter", [](const Shot& s) {
            return s.ok() && isPageBackground(s.at(640, 200)) && s.count(SDL_Rect{595, 330, 100, 80}, false) > 50;
        });
        ASSERT_TRUE(shot->ok());
        EXPECT_TRUE(isPageBackground(shot->at(640, 200)));
        EXPECT_GT(shot->count(SDL_Rect{595, 330, 100, 80}, false), 50);  // "  7/120"
    }
    show("busy-message", "title=ZORVIK\nbusy=1\ncounter=0\n");
    auto shot = devsim::shotWhen<Shot>("theme-5-busy-message", [](const Shot& s) {
        return s.ok() && s.count(SDL_Rect{500, 330, 280, 30}, false) > 50;
    });
    ASSERT_TRUE(shot->ok());
    EXPECT_GT(shot->count(SDL_Rect{500, 330, 280, 30}, false), 50);  // "Loading"
}

}  // namespace
