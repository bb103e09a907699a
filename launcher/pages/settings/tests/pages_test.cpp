// The Display, Volume and Keymap pages in the simulated device with the
// built-in theme on the dummy video driver: their rows in order with the
// values of a fresh console, keys reaching the hardware through the page,
// and system.json written when a page closes (read back with jsonprop).
#include "about_page.h"
#include "date_time_pages.h"
#include "devsim.h"
#include "display_page.h"
#include "langutil.h"
#include "launcher_key_shm.h"
#include "settings_fixture.h"
#include "settings_pages.h"
#include "settings_save.h"
#include "system_page.h"
#include "system_state.h"
#include "theme_fixture.h"
#include "theme_page.h"
#include "ui_test_support.h"
#include "volume_keymap_pages.h"
#include "window_types.h"
#include "zorvik_event.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using settingstest::press;
using settingstest::rowsOf;
using settingstest::rowText;
using settingstest::stored;

const std::string kSystemJson = "/mnt/UDISK/system.json";

class Pages : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startThemedScreen("/tmp/settingspages"));
        initLang();
        ASSERT_GE(InitKeyShm(&sShm), 0);
    }
    void SetUp() override {
        devsim::removePath(kSystemJson);
        loadSystemState(&sShm, nullptr);  // a fresh console: every default
        devsim::resetDisp();
        uitest::drainEvents();
    }
    static KeyShmInfo sShm;
};
KeyShmInfo Pages::sShm = {-1, nullptr};

TEST_F(Pages, RowsInOrderWithTheDefaults) {
    SettingDispalyMenu display(&sShm);
    EXPECT_EQ(rowsOf(display), (std::vector<std::string>{
                                   "Brightness=6/10", "LED=on", "LED Brightness=4/10", "Lock Screen Time=5 Minutes",
                                   "Contrast=5/10", "Saturation=5/10", "Color Temperature=10/20", "Exposure=5/10"}));
    SettingVolumeMenu volume(&sShm);
    EXPECT_EQ(rowsOf(volume), (std::vector<std::string>{"Volume=14/20", "BGM Volume=10/20", "Rumble=4/5"}));
    SettingKeymapMenu keymap(&sShm);
    EXPECT_EQ(rowsOf(keymap), (std::vector<std::string>{"Keymap=default"}));
    // Every value row has its arrows and field; no row has an action.
    for (SettingMenu* page : std::vector<SettingMenu*>{&display, &volume, &keymap}) {
        for (int i = 0; i < page->getListNum(); ++i) {
            EXPECT_EQ(page->rowAt(i)->theaction, nullptr);
            if (auto* value = dynamic_cast<SettingValueItem*>(page->rowAt(i))) {
                EXPECT_NE(value->mTextBG, nullptr);
                EXPECT_NE(value->mRightArrowN, nullptr);
            }
        }
    }
}

TEST_F(Pages, DisplayKeysAreLiveAndTheCloseSavesThem) {
    auto* display = new SettingDispalyMenu(&sShm);
    EXPECT_EQ(press(*display, KEY_RIGHT), -1);
    EXPECT_EQ(GetKeyShm(&sShm, MONITOR_BRIGHTNESS), 7);
    EXPECT_EQ(devsim::dispBrightness(), 7 * 216 / 10 + 4);
    press(*display, KEY_DOWN);
    press(*display, KEY_A);  // the LED switch
    EXPECT_EQ(GetKeyShm(&sShm, MONITOR_LED_SWITCH), 0);
    EXPECT_EQ(devsim::readFile("/sys/class/led_anim/max_scale"), "0");
    press(*display, KEY_DOWN);
    press(*display, KEY_DOWN);
    press(*display, KEY_LEFT);  // 5 minutes to 2
    EXPECT_EQ(GetKeyShm(&sShm, MONITOR_DIM_TIME), 120);
    press(*display, KEY_UP);
    press(*display, KEY_UP);
    press(*display, KEY_UP);
    press(*display, KEY_UP);  // from the first row to the last
    press(*display, KEY_RIGHT);
    EXPECT_EQ(getColorBrightness(), 6);
    EXPECT_EQ(devsim::readFile("/sys/devices/virtual/disp/disp/attr/enhance_bright"), "60");

    EXPECT_EQ(press(*display, KEY_B), EVENT_CLOSE_WINDOW);
    EXPECT_FALSE(devsim::fileExists(kSystemJson));  // nothing is written while the page is open
    delete display;
    EXPECT_EQ(stored("brightness"), "7");
    EXPECT_EQ(stored("ledswitch"), "0");
    EXPECT_EQ(stored("dimtime"), "120");
    EXPECT_EQ(stored("colorbrightness"), "6");
}

TEST_F(Pages, VolumePageClosedWithinTheRumblePulse) {
    auto* volume = new SettingVolumeMenu(&sShm);
    press(*volume, KEY_RIGHT);
    EXPECT_EQ(GetKeyShm(&sShm, MONITOR_VOLUME), 15);
    press(*volume, KEY_DOWN);
    press(*volume, KEY_LEFT);
    EXPECT_EQ(GetKeyShm(&sShm, MONITOR_BGM_VOLUME), 9);
    press(*volume, KEY_DOWN);
    press(*volume, KEY_RIGHT);
    EXPECT_EQ(GetKeyShm(&sShm, MONITOR_RUMBLE_LEVEL), 5);
    EXPECT_EQ(devsim::readFile("/sys/class/motor/voltage"), "3500000");
    EXPECT_EQ(devsim::readFile("/sys/class/gpio/gpio227/value"), "1");
    delete volume;  // well within the 200 ms
    EXPECT_EQ(devsim::readFile("/sys/class/gpio/gpio227/value"), "0");
    EXPECT_EQ(stored("vol"), "15");
    EXPECT_EQ(stored("bgmvol"), "9");
    EXPECT_EQ(stored("rumblelevel"), "5");
}

TEST_F(Pages, KeymapPageSavesTheLayout) {
    auto* keymap = new SettingKeymapMenu(&sShm);
    press(*keymap, KEY_RIGHT);
    EXPECT_EQ(rowText(*keymap, 0), "Keymap=rotate90");
    delete keymap;
    EXPECT_EQ(stored("keymap"), "1");
}

TEST_F(Pages, NothingIsSavedOnceAResetHasBegun) {
    // In a child of its own, since the stop lasts for the rest of the process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            stopSettingsWrites();
            delete new SettingKeymapMenu(&sShm);
            std::exit(devsim::fileExists(kSystemJson) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(settingsWritesStopped());
}

TEST_F(Pages, EachSettingsPageByItsWindowType) {
    std::vector<ThemeItem> themes;
    gSettingsPages = {&themes};
    ASSERT_GE(InitKeyShm(launcherKeyShm()), 0);  // the same block as sShm
    const struct {
        int type;
        const std::type_info& page;
    } kPages[] = {
        {MENU_DISPLAY, typeid(SettingDispalyMenu)},
        {MENU_VOLUME, typeid(SettingVolumeMenu)},
        {MENU_KEYMAP, typeid(SettingKeymapMenu)},
        {MENU_SYSTEM, typeid(SettingSystemMenu)},
        {MENU_THEME, typeid(ThemeMenu)},
        {MENU_DATE_TIME, typeid(DateTimeMenu)},
        {MENU_SET_DATE, typeid(SetDateMenu)},
        {MENU_DEVICE_INFO, typeid(AboutMenu)},
    };
    for (const auto& expected : kPages) {
        SettingMenu* page = buildSettingsPage(expected.type);
        ASSERT_NE(page, nullptr) << expected.type;
        EXPECT_EQ(typeid(*page), expected.page) << expected.type;
        delete page;
    }
    // One language: the language window gets no page; other types are not ours.
    EXPECT_EQ(buildSettingsPage(MENU_LANGUAGE), nullptr);
    EXPECT_EQ(buildSettingsPage(MENU_WIFI), nullptr);
    EXPECT_EQ(kSettingsPageTypeCount, 9);
    gSettingsPages = {nullptr};
}

}  // namespace
