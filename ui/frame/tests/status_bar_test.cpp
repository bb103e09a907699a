// The navigation and hint bars: which status icon stands in which box for
// the device's state, which hints a page type shows, the clock and the
// volume-change click.
#include "status_bar.h"
#include "devsim.h"
#include "skin.h"
#include "theme_fixture.h"
#include "theme_path.h"
#include "ui_test_support.h"
#include "utils.h"
#include "wifi_status.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// A theme folder of the test's own, so the icons on screen are the plain squares written below and
// their colours are known.
const std::string kTheme = "/tmp/bars/theme/";

// Every picture the bars draw, each of one colour of its own.
const std::map<std::string, uint32_t> kIconColors = {
    {"skin/ic-batery-100%.png", 0xFF100001},
    {"skin/ic-batery-75%.png", 0xFF100002},
    {"skin/ic-batery-50%.png", 0xFF100003},
    {"skin/ic-batery-25%.png", 0xFF100004},
    {"skin/ic-batery-0%.png", 0xFF100005},
    {"skin/ic-charging.png", 0xFF100006},
    {"skin/ic-sound-mute.png", 0xFF200001},
    {"skin/ic-sound-n.png", 0xFF200002},
    {"skin/ic-wifi-01.png", 0xFF300001},
    {"skin/ic-wifi-02.png", 0xFF300002},
    {"skin/ic-wifi-03.png", 0xFF300003},
    {"skin/icon-hotspot.png", 0xFF300004},
    {"skin/icon-bluetooth.png", 0xFF400001},
    {"skin/icon-bluetooth-headphone.png", 0xFF400002},
    {"skin/icon-bluetooth-gamepad.png", 0xFF400003},
    {"skin/tips-A.png", 0xFF500001},
    {"skin/tips-B.png", 0xFF500002},
    {"skin/tips-MENU.png", 0xFF500003},
    {"skin/tips-SELECT.png", 0xFF500004},
};

// Drops the alpha to match rgbAt. A path missing from the map makes at throw, so a misspelt name
// fails the test.
uint32_t colorOf(const std::string& icon) { return kIconColors.at(icon) & 0xFFFFFF; }
uint32_t rgbAt(int x, int y) { return uitest::pixelAt(x, y) & 0xFFFFFF; }
// The middle of the 33 x 32 status box at x.
uint32_t boxColor(int x) { return rgbAt(x + 16, 19 + 16); }

bool rowHas(int y, uint32_t rgb) {
    for (int x = 0; x < 1280; ++x) {
        if (rgbAt(x, y) == rgb) return true;
    }
    return false;
}

// The kind is searched for the pattern the bar asks with, so input-gaming answers to input and
// audio-headset to audio, while phone answers to neither.
struct FakeBtDevice {
    const char* kind;
    const char* address;
};
std::vector<FakeBtDevice> sBtDevices;
int sBtLookups = 0;

int countBt() { return static_cast<int>(sBtDevices.size()); }
int findBt(const char* pattern, std::string& address) {
    ++sBtLookups;
    for (const FakeBtDevice& device : sBtDevices) {
        if (strstr(device.kind, pattern)) {
            address = device.address;
            return 1;
        }
    }
    return 0;
}

// A running process whose program path names the tool.
class FakeTool {
public:
    explicit FakeTool(const char* name) {
        std::string path = "/tmp/bars/" + std::string(name);
        // The tool is a copy of sleep under the wanted name, so nothing of the real program is
        // needed. Its argument 60 ends it after a minute even if the destructor never runs.
        uitest::writeFile(path, uitest::readFile("/bin/sleep"));
        chmod(path.c_str(), 0755);
        char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>("60"), nullptr};
        posix_spawn(&mPid, path.c_str(), nullptr, nullptr, argv, environ);
        // Found by the bar's own look-up once exec has named it.
        EXPECT_TRUE(devsim::waitFor([name] { return check_process_exist(name) >= 0; })) << name;
    }
    // Killing alone would leave a zombie process behind; the wait removes it, so that the name is
    // gone for the next test. The hotspot test depends on this, as a wpa_supplicant still found
    // would hide its icon.
    ~FakeTool() {
        kill(mPid, SIGKILL);
        waitpid(mPid, nullptr, 0);
    }

private:
    pid_t mPid = -1;
};

// Writes the values the battery group is drawn from, as text with a line end. Charging in status
// or 1 in online is enough for the charging icon.
void setBattery(const char* capacity, const char* status, const char* online) {
    uitest::writeFile("/sys/class/power_supply/axp2202-battery/capacity", capacity);
    uitest::writeFile("/sys/class/power_supply/axp2202-battery/status", status);
    uitest::writeFile("/sys/class/power_supply/axp2202-usb/online", online);
}

// Puts the tests on the same ground: 80 % and not charging, volume 10, no second sound card, no
// Bluetooth device. The positions given by box only hold for this battery group, since a wider one
// moves the whole row to the left.
class Bars : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startThemedScreen("/tmp/bars/app"));
        uitest::writeFile(kTheme + "skin/.keep", "");
        for (const auto& icon : kIconColors) uitest::writePng(kTheme + icon.first, 20, 20, 4, icon.second);
        // gThemePath is a heap string, so the old one is freed and replaced by a new copy. From
        // here on icon paths lead to the pictures just written.
        free(gThemePath);
        gThemePath = strdup(kTheme.c_str());
        ASSERT_GE(InitKeyShm(&sShm), 0);
    }
    void SetUp() override {
        gStatusBarSources = {&sShm, countBt, findBt, nullptr};
        sBtDevices.clear();
        SetKeyShm(&sShm, MONITOR_VOLUME, 10);
        SetKeyShm(&sShm, MONITOR_VOLUME_CHANGED, 0);
        setBattery("80\n", "Discharging\n", "0\n");
        storeWpaMsg(WPA_MSG{});
        unlink("/dev/dsp1");
        uitest::clearScreen(0xFF000000);
    }
    static KeyShmInfo sShm;
};
KeyShmInfo Bars::sShm = {-1, nullptr};

// Boxes of the icons after the battery group of an 80 % battery.
constexpr int kFirstBox = 1256 - 99 - 33;
// Box 0 starts at 1256 - 99 - 33 = 1124; each next one lies 42 further left, its 33 and the gap of
// 9, so box(2) is 1040.
constexpr int box(int n) { return kFirstBox - n * 42; }

TEST_F(Bars, BatteryLevelsChargingAndTheRoomTheyTake) {
    struct Case {
        const char* capacity;
        const char* status;
        const char* online;
        const char* icon;
        int iconBox;
        int width;
    };
    // The limits of the levels are tried from both sides. The width is 33 + 21 and 30, 45 or 60
    // for the text: 84, 99 or 114. Charging adds 18 and moves the battery's box from 1223 to 1205.
    const Case cases[] = {
        {"80\n", "Discharging\n", "0\n", "skin/ic-batery-100%.png", 1223, 99},
        {"79\n", "Discharging\n", "0\n", "skin/ic-batery-75%.png", 1223, 99},
        {"50\n", "Discharging\n", "0\n", "skin/ic-batery-75%.png", 1223, 99},
        {"49\n", "Discharging\n", "0\n", "skin/ic-batery-50%.png", 1223, 99},
        {"25\n", "Discharging\n", "0\n", "skin/ic-batery-50%.png", 1223, 99},
        {"24\n", "Discharging\n", "0\n", "skin/ic-batery-25%.png", 1223, 99},
        {"5\n", "Discharging\n", "0\n", "skin/ic-batery-25%.png", 1223, 84},
        {"4\n", "Discharging\n", "0\n", "skin/ic-batery-0%.png", 1223, 84},
        {"100\n", "Full\n", "0\n", "skin/ic-batery-100%.png", 1223, 114},
        {"57\n", "Charging\n", "0\n", "skin/ic-batery-75%.png", 1205, 117},
        {"57\n", "Discharging\n", "1\n", "skin/ic-batery-75%.png", 1205, 117},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.capacity) + c.status + c.online);
        setBattery(c.capacity, c.status, c.online);
        uitest::clearScreen(0xFF000000);
        EXPECT_EQ(draw_battery_icon(), c.width);
        EXPECT_EQ(boxColor(c.iconBox), colorOf(c.icon));
        bool charging = c.iconBox == 1205;
        EXPECT_EQ(boxColor(1240) == colorOf("skin/ic-charging.png"), charging);
        // The percentage starts in its box, whose width follows the digits
        // and which ends 12 pixels left of the battery's box.
        const int textBox = c.capacity[1] == '\n' ? 30 : c.capacity[2] == '\n' ? 45 : 60;
        // The pixel just left of the battery's box lies in the 12 pixel gap, so it gives the
        // background colour the ink is told from.
        SDL_Rect text = uitest::inkBox(SDL_Rect{c.iconBox - 90, 19, 90, 32}, rgbAt(c.iconBox - 1, 20));
        EXPECT_GE(text.x, c.iconBox - 12 - textBox);
        EXPECT_LE(text.x, c.iconBox - 12 - textBox + 4);
    }
    // With the files gone the group is drawn as for a single digit, not charging: 30 + 33 + 21 =
    // 84, and the empty battery. SetUp writes them again for the next test.
    unlink("/sys/class/power_supply/axp2202-battery/capacity");
    unlink("/sys/class/power_supply/axp2202-battery/status");
    unlink("/sys/class/power_supply/axp2202-usb/online");
    uitest::clearScreen(0xFF000000);
    EXPECT_EQ(draw_battery_icon(), 30 + 33 + 21);
    EXPECT_EQ(boxColor(1223), colorOf("skin/ic-batery-0%.png"));
}

TEST_F(Bars, SoundHeadphoneAndNetworkIcons) {
    SetKeyShm(&sShm, MONITOR_VOLUME, 0);
    draw_nav_bar("Games");
    EXPECT_EQ(boxColor(box(0)), colorOf("skin/ic-sound-mute.png"));
    // With no network, second card or Bluetooth the sound icon is the last one, so the next box
    // shows no picture's colour.
    EXPECT_EQ(kIconColors.end(), std::find_if(kIconColors.begin(), kIconColors.end(), [](const auto& icon) {
                  return boxColor(box(1)) == (icon.second & 0xFFFFFF);
              }));

    SetKeyShm(&sShm, MONITOR_VOLUME, 1);
    // This file stands for the second sound card; its icon takes box 1 and moves the network to
    // box 2.
    uitest::writeFile("/dev/dsp1", "");
    FakeTool supplicant("wpa_supplicant");
    struct Case {
        int stage;
        int rssi;
        const char* icon;  // null: none
    };
    // The pairs -70 and -71, then -80 and -81, are the two sides of the limits between icons; 128
    // is the first value above 127 and gives the weakest one.
    const Case cases[] = {
        {WIFI_STAGE_CONNECTED, -70, "skin/ic-wifi-03.png"}, {WIFI_STAGE_CONNECTED, -71, "skin/ic-wifi-02.png"},
        {WIFI_STAGE_CONNECTED, -80, "skin/ic-wifi-02.png"}, {WIFI_STAGE_CONNECTED, -81, "skin/ic-wifi-01.png"},
        {WIFI_STAGE_CONNECTED, 128, "skin/ic-wifi-01.png"}, {WIFI_STAGE_CONNECTING, -50, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rssi);
        WPA_MSG msg{};
        msg.stage = c.stage;
        msg.sig.rssi = c.rssi;
        storeWpaMsg(msg);
        uitest::clearScreen(0xFF000000);
        draw_nav_bar("Games");
        EXPECT_EQ(boxColor(box(0)), colorOf("skin/ic-sound-n.png"));
        EXPECT_EQ(boxColor(box(1)), colorOf("skin/icon-bluetooth-headphone.png"));
        if (c.icon) {
            EXPECT_EQ(boxColor(box(2)), colorOf(c.icon));
        } else {
            EXPECT_NE(boxColor(box(2)) >> 20, 0x30u);
        }
    }
}

TEST_F(Bars, HotspotShowsOnlyWithoutTheWifiClient) {
    FakeTool hostapd("hostapd");
    draw_nav_bar("Games");
    EXPECT_EQ(boxColor(box(1)), colorOf("skin/icon-hotspot.png"));
}

TEST_F(Bars, BluetoothIconsFollowTheConnectedDevices) {
    struct Case {
        std::vector<FakeBtDevice> devices;
        std::vector<const char*> icons;
    };
    // The phone matches neither pattern and shows only through the count. With gamepad and headset
    // the count of 2 loses one for the gamepad, which leaves the headset its own icon.
    const Case cases[] = {
        {{{"input-gaming", "11:11"}, {"audio-headset", "22:22"}},
         {"skin/icon-bluetooth-gamepad.png", "skin/icon-bluetooth-headphone.png"}},
        {{{"input-gaming", "11:11"}}, {"skin/icon-bluetooth-gamepad.png"}},
        {{{"audio-headset", "22:22"}}, {"skin/icon-bluetooth-headphone.png"}},
        {{{"phone", "33:33"}}, {"skin/icon-bluetooth.png"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icons.size());
        sBtDevices = c.devices;
        sBtLookups = 0;
        uitest::clearScreen(0xFF000000);
        draw_nav_bar("Games");
        for (size_t i = 0; i < c.icons.size(); ++i) EXPECT_EQ(boxColor(box(1 + i)), colorOf(c.icons[i]));
        EXPECT_NE(boxColor(box(1 + c.icons.size())) >> 20, 0x40u);
        // One look-up for input and one for audio, whatever is connected; the bar is drawn each
        // frame, so more would add up.
        EXPECT_EQ(sBtLookups, 2);
    }
}

TEST_F(Bars, LogoForTheLauncherTitleElseTitleAndBack) {
    const uint32_t accent = 0x36FFA0;
    auto accentIn = [&](const SDL_Rect& area) {
        for (int y = area.y; y < area.y + area.h; ++y) {
            for (int x = area.x; x < area.x + area.w; ++x) {
                if (rgbAt(x, y) == accent) return true;
            }
        }
        return false;
    };
    const SDL_Rect badge = {14, 23, 34, 34};  // the logo's accent badge
    for (const char* title : {"ZORVIK", "zorvik", static_cast<const char*>(nullptr)}) {
        uitest::clearScreen(0xFF000000);
        draw_nav_bar(title);
        EXPECT_TRUE(accentIn(badge)) << (title ? title : "null");
    }
    uitest::clearScreen(0xFF000000);
    draw_nav_bar("Games");
    EXPECT_FALSE(accentIn(badge));
    // The title starts at x 110, right of the back icon; more than 40 pixels of ink means a word
    // and not a stray mark.
    SDL_Rect titleInk = uitest::inkBox(SDL_Rect{100, 12, 400, 50}, 0);
    EXPECT_GE(titleInk.x, 110);
    EXPECT_GT(titleInk.w, 40);
    EXPECT_GT(uitest::inkBox(SDL_Rect{20, 12, 48, 48}, 0).w, 10);  // the back icon
}

TEST_F(Bars, HintsByPageTypeAndTheClockBesideThem) {
    struct Case {
        int windowType;
        std::vector<const char*> shown;
    };
    const std::vector<const char*> all = {"skin/tips-A.png", "skin/tips-B.png", "skin/tips-MENU.png",
                                          "skin/tips-SELECT.png"};
    const Case cases[] = {
        {MENU_SEARCH_ALL, {"skin/tips-A.png", "skin/tips-B.png"}},
        {MENU_TABS, {"skin/tips-A.png", "skin/tips-MENU.png", "skin/tips-SELECT.png"}},
        {5, {"skin/tips-A.png", "skin/tips-MENU.png"}},
        {26, {"skin/tips-A.png"}},
    };
    // The pictures are 20 high and centred in the bar: top at 652 + 25 = 677, and 10 more is their
    // middle row, 687.
    const int iconRow = 652 + (70 - 20) / 2 + 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowType);
        uitest::clearScreen(0xFF000000);
        draw_stat_bar_style1(c.windowType);
        for (const char* icon : all) {
            bool wanted = std::find(c.shown.begin(), c.shown.end(), icon) != c.shown.end();
            EXPECT_EQ(rowHas(iconRow, colorOf(icon)), wanted) << icon;
        }
        // "AM" or "PM" in the accent at x 600, then the time.
        SDL_Rect half = uitest::inkBox(SDL_Rect{600, 652, 60, 70}, 0);
        EXPECT_GE(half.x, 600);
        EXPECT_GT(half.w, 10);
        bool accentSeen = false;
        for (int x = half.x; x < half.x + half.w && !accentSeen; ++x) {
            for (int y = half.y; y < half.y + half.h; ++y) {
                uint32_t p = rgbAt(x, y);
                // Smooth letter edges mix the accent with black, so a strong green with little red
                // is accepted instead of the exact colour.
                if (((p >> 8) & 0xFF) > 0xC0 && ((p >> 16) & 0xFF) < 0x80) accentSeen = true;
            }
        }
        EXPECT_TRUE(accentSeen);
    }
}

TEST_F(Bars, ClockInBothModes) {
    struct Case {
        int hour, minute, use24;
        const char* text;
        const char* half;
    };
    // Midnight and noon are the odd ones: both read 12 in 12-hour mode, with AM and PM. In 24-hour
    // mode the hour stays and AM or PM is still given.
    const Case cases[] = {
        {13, 5, 0, "01:05", "PM"}, {12, 5, 0, "12:05", "PM"}, {0, 15, 0, "12:15", "AM"}, {11, 59, 0, "11:59", "AM"},
        {23, 0, 0, "11:00", "PM"}, {13, 5, 1, "13:05", "PM"}, {0, 15, 1, "00:15", "AM"}, {12, 0, 1, "12:00", "PM"},
    };
    for (const Case& c : cases) {
        char text[16];
        const char* half = nullptr;
        formatStatClock(c.hour, c.minute, c.use24, text, sizeof text, &half);
        EXPECT_STREQ(text, c.text) << c.hour << ":" << c.minute;
        EXPECT_STREQ(half, c.half) << c.hour << ":" << c.minute;
    }
}

TEST_F(Bars, VolumeChangedElsewhereClicksOnceAndClearsTheSlot) {
    uitest::LogCapture log;
    SetKeyShm(&sShm, MONITOR_VOLUME_CHANGED, 1);
    draw_nav_bar("Games");
    // The first call cleared the slot, so this one must not start a second click.
    draw_nav_bar("Games");
    EXPECT_EQ(GetKeyShm(&sShm, MONITOR_VOLUME_CHANGED), 0);
    // The click comes 150 ms later on the timer thread, so the log is watched for up to 3 seconds
    // instead of read at once.
    for (int waited = 0; waited < 3000 && log.text().find("global_play_set_sound") == std::string::npos; waited += 20) {
        SDL_Delay(20);
    }
    const std::string text = log.text();
    const size_t first = text.find("volume change, play sound\n");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("volume change, play sound\n", first + 1), std::string::npos);
    // glibc prints a null pointer as (nil), so 0x also shows that gKeyChunk was set when the timer
    // fired.
    EXPECT_NE(text.find("global_play_set_sound 0x"), std::string::npos) << text;
}

}  // namespace
