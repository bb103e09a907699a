// The value and switch handlers in the simulated device: each change shows
// at once in the key shared memory, the fake /sys attributes, the display
// driver's backlight and the sound cards' mixer calls; and what each row
// shows.
#include "audio_volume.h"
#include "color_handlers.h"
#include "devsim.h"
#include "dim_time_handler.h"
#include "display_control.h"
#include "lang.h"
#include "langutil.h"
#include "level_callbacks.h"
#include "level_handlers.h"
#include "mixer_recorder.h"
#include "setting_switches.h"
#include "settings_table.h"
#include "theme_fixture.h"
#include "zorvik_event.h"

#include <SDL2/SDL_mixer.h>
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using devsim::readFile;

namespace {

const std::string kLedScale = "/sys/class/led_anim/max_scale";
const std::string kAttr = "/sys/devices/virtual/disp/disp/attr/";

// All tests share one key shared memory block, attached once for the suite. SetUp resets the
// display and the mixer records but not the slots, so a slot keeps what the previous test left
// there. Each test therefore writes the slots it depends on before reading them.
class Handlers : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_GE(InitKeyShm(&sShm), 0); }
    void SetUp() override {
        devsim::resetDisp();
        mixer_recorder::reset();
        // The card is added again after each reset of the recorder, here and in the volume test's
        // loop, so that a volume change has a card to be logged for.
        mixer_recorder::addCard(0, 10);
    }
    static int slot(MonitorValue which) { return GetKeyShm(&sShm, which); }
    static void setSlot(MonitorValue which, int value) { SetKeyShm(&sShm, which, value); }
    static KeyShmInfo sShm;
};
// Not attached yet: SetUpTestSuite fills this in before the first test runs.
KeyShmInfo Handlers::sShm = {-1, nullptr};

TEST_F(Handlers, LevelsStepInsideTheirRangeAndApplyEveryTime) {
    // The upper limit comes from the settings table, while the cases below spell it out as 10. A
    // changed maximum in the table makes this test fail.
    ShmValueHandler brightness(&sShm, MONITOR_BRIGHTNESS, settingInfo(SETTING_BRIGHTNESS).maximum, applyBacklight);
    struct Case {
        int from, key, to;
        const char* shown;
    } cases[] = {
        {6, KEY_RIGHT, 7, "7/10"},
        {10, KEY_RIGHT, 10, "10/10"},  // stays, and the backlight is set again
        {0, KEY_LEFT, 0, "0/10"},
        {3, KEY_LEFT, 2, "2/10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        setSlot(MONITOR_BRIGHTNESS, c.from);
        // None of the cases ends on a backlight of 1: levels 0, 2, 7 and 10 give 4, 47, 155 and
        // 220. A match below thus proves that changeValue set the backlight, even where the level
        // could not move.
        devsim::setDispBrightness(1);
        EXPECT_EQ(brightness.changeValue(c.key), 1);
        EXPECT_EQ(slot(MONITOR_BRIGHTNESS), c.to);
        // Integer arithmetic, rounded down: level 7 gives 1512 / 10 = 151, plus 4 is 155. Level 0
        // still leaves the backlight at 4.
        EXPECT_EQ(devsim::dispBrightness(), c.to * 216 / 10 + 4);
        EXPECT_STREQ(brightness.getShowValue(), c.shown);
    }
    setSlot(MONITOR_BRIGHTNESS, 6);
    // Empties the request list, so that the check below sees only what KEY_A causes.
    devsim::resetDisp();
    brightness.changeValue(KEY_A);  // not a step key: nothing at all
    EXPECT_EQ(slot(MONITOR_BRIGHTNESS), 6);
    EXPECT_TRUE(devsim::dispRequests().empty());
}

TEST_F(Handlers, VolumeClearsMuteAndReachesTheCards) {
    VolumeHandler volume(&sShm);
    struct Case {
        int from, key, to;
    } cases[] = {{0, KEY_LEFT, 0}, {20, KEY_RIGHT, 20}, {14, KEY_RIGHT, 15}, {14, KEY_LEFT, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        setSlot(MONITOR_VOLUME, c.from);
        // Muted before every case, so the two that stay at 0 or 20 show that a key press lifts the
        // mute even when the level does not change.
        setSlot(MONITOR_MUTE, 1);
        mixer_recorder::reset();
        mixer_recorder::addCard(0, 10);
        volume.changeValue(c.key);
        EXPECT_EQ(slot(MONITOR_VOLUME), c.to);
        EXPECT_EQ(slot(MONITOR_MUTE), 0);
        // The bracket before the number and the newline after it make the search match the whole
        // value, not a part of a longer one.
        const std::string set = "] = " + std::to_string(audio_volume::cardZeroValue(c.to)) + "\n";
        EXPECT_NE(mixer_recorder::log().find(set), std::string::npos) << mixer_recorder::log();
    }
    setSlot(MONITOR_VOLUME, 9);
    EXPECT_STREQ(volume.getShowValue(), "9/20");
}

TEST_F(Handlers, LedBrightnessWithTheLedOffKeepsTheScaleAtZero) {
    ShmValueHandler level(&sShm, MONITOR_LED_BRIGHTNESS, 10, set_led_brightness);
    LEDSwitch led(&sShm);
    setSlot(MONITOR_LED_SWITCH, 0);
    setSlot(MONITOR_LED_BRIGHTNESS, 4);
    // The level moves from 4 to 5 in its slot while the scale stays at 0: the change is remembered
    // for when the LED is switched on.
    level.changeValue(KEY_RIGHT);
    EXPECT_EQ(slot(MONITOR_LED_BRIGHTNESS), 5);
    EXPECT_EQ(readFile(kLedScale), "0");
    EXPECT_FALSE(led.getValue());
    // Switching on applies the level stored meanwhile, at 4 units of scale per step: 5 gives 20,
    // then 6 gives 24.
    led.setValue(true);
    EXPECT_EQ(slot(MONITOR_LED_SWITCH), 1);
    EXPECT_EQ(readFile(kLedScale), "20");
    level.changeValue(KEY_RIGHT);
    EXPECT_EQ(readFile(kLedScale), "24");
    // Only the slot is written here and the scale still holds 24, so the 40 below must come from
    // the key press at the upper limit.
    setSlot(MONITOR_LED_BRIGHTNESS, 10);
    level.changeValue(KEY_RIGHT);
    EXPECT_EQ(slot(MONITOR_LED_BRIGHTNESS), 10);
    EXPECT_EQ(readFile(kLedScale), "40");
    led.setValue(false);
    EXPECT_EQ(slot(MONITOR_LED_SWITCH), 0);
    EXPECT_EQ(readFile(kLedScale), "0");
}

TEST_F(Handlers, DimTimeCyclesBothWays) {
    // Zero and negative times behave like -1, "Never". Times that are not in the cycle are covered
    // too: from 150, right goes to 300 and left to -1, while 180 goes to -1 either way.
    struct Case {
        int from, right, left;
    } cases[] = {
        {-1, 120, 1800}, {0, 120, 1800},   {-300, 120, 1800}, {120, 300, -1}, {300, 600, 120},
        {600, 900, 300}, {900, 1800, 600}, {1800, -1, 900},   {180, -1, -1},  {150, 300, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nextDimTime(c.from, KEY_RIGHT), c.right) << c.from;
        EXPECT_EQ(nextDimTime(c.from, KEY_LEFT), c.left) << c.from;
    }
    // The whole cycle in both directions comes back to where it began.
    int right = -1, left = -1;
    // Six steps, one for each value of the cycle: -1, 120, 300, 600, 900 and 1800.
    for (int i = 0; i < 6; ++i) {
        right = nextDimTime(right, KEY_RIGHT);
        left = nextDimTime(left, KEY_LEFT);
    }
    EXPECT_EQ(right, -1);
    EXPECT_EQ(left, -1);

    DimTimeHandler handler(&sShm);
    struct Shown {
        int seconds;
        const char* text;
    } shown[] = {{-1, "Never"}, {0, "Never"}, {120, "2 Minutes"}, {180, "3 Minutes"}, {1800, "30 Minutes"}};
    // The text is the seconds divided by 60, also for a time outside the cycle such as 180.
    for (const Shown& s : shown) {
        setSlot(MONITOR_DIM_TIME, s.seconds);
        EXPECT_STREQ(handler.getShowValue(), s.text);
    }
    // The wrap once more, now through the handler, which reads its start from the slot and stores
    // the result there.
    setSlot(MONITOR_DIM_TIME, 1800);
    handler.changeValue(KEY_RIGHT);
    EXPECT_EQ(slot(MONITOR_DIM_TIME), -1);
    handler.changeValue(KEY_LEFT);
    EXPECT_EQ(slot(MONITOR_DIM_TIME), 1800);
}

TEST_F(Handlers, ColoursClampAndRewriteTheirAttribute) {
    ColorContrastHandler contrast;
    ColorSaturationHandler saturation;
    ColorTemperatureHandler temperature;
    ColorBrightnessHandler exposure;
    // Contrast and exposure stop at 1, saturation and temperature at 0. The attribute gets ten
    // times the level, except for temperature, which is centred on 10 with 5 per step: 9 gives (9
    // - 10) * 5 = -5, and 20 gives 50.
    struct Case {
        ColorHandler* handler;
        void (*set)(int);
        int from, key, to;
        const char* attribute;
        const char* written;
        const char* shown;
    } cases[] = {
        {&contrast, setContrast, 1, KEY_LEFT, 1, "enhance_contrast", "10", "1/10"},
        {&contrast, setContrast, 10, KEY_RIGHT, 10, "enhance_contrast", "100", "10/10"},
        {&contrast, setContrast, 5, KEY_RIGHT, 6, "enhance_contrast", "60", "6/10"},
        {&saturation, setSaturation, 0, KEY_LEFT, 0, "enhance_saturation", "0", "0/10"},
        {&temperature, setColorTemperature, 20, KEY_RIGHT, 20, "color_temperature", "50", "20/20"},
        {&temperature, setColorTemperature, 0, KEY_LEFT, 0, "color_temperature", "-50", "0/20"},
        {&temperature, setColorTemperature, 10, KEY_LEFT, 9, "color_temperature", "-5", "9/20"},
        {&exposure, setColorBrightness, 1, KEY_LEFT, 1, "enhance_bright", "10", "1/10"},
        {&exposure, setColorBrightness, 10, KEY_RIGHT, 10, "enhance_bright", "100", "10/10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + " " + std::to_string(c.from));
        // The starting level is set before "stale" is written, so the setter cannot be what
        // replaces it; only changeValue can.
        c.set(c.from);
        devsim::writeFile(kAttr + c.attribute, "stale");  // so a rewrite shows
        EXPECT_EQ(c.handler->changeValue(c.key), 1);
        EXPECT_EQ(c.handler->mGet(), c.to);
        EXPECT_EQ(readFile(kAttr + c.attribute), c.written);
        EXPECT_STREQ(c.handler->getShowValue(), c.shown);
    }
}

TEST_F(Handlers, KeymapStaysInItsTwoLayouts) {
    KeymapHandler keymap(&sShm);
    struct Case {
        int from, key, to;
        const char* shown;
    } cases[] = {{1, KEY_RIGHT, 1, "rotate90"},
                 {0, KEY_LEFT, 0, "default"},
                 {0, KEY_RIGHT, 1, "rotate90"},
                 {1, KEY_LEFT, 0, "default"}};
    for (const Case& c : cases) {
        setSlot(MONITOR_KEYMAP, c.from);
        keymap.changeValue(c.key);
        EXPECT_EQ(slot(MONITOR_KEYMAP), c.to) << c.from;
        EXPECT_STREQ(keymap.getShowValue(), c.shown) << c.from;
    }
    // A slot value outside the two layouts gets a fixed text instead of a layout name.
    setSlot(MONITOR_KEYMAP, 5);
    EXPECT_STREQ(keymap.getShowValue(), "unknown");
    // The layout waits for a launch: nothing reaches the key driver now.
    EXPECT_EQ(readFile("/sys/module/gpio_keys_polled/parameters/button_config"), "A,B,X,Y,L,R\n");
}

TEST_F(Handlers, NetplaySwitchIsItsSlot) {
    NetplaySwitch netplay(&sShm);
    setSlot(MONITOR_NETPLAY_MODE, 0);
    EXPECT_FALSE(netplay.getValue());
    netplay.setValue(true);
    EXPECT_EQ(slot(MONITOR_NETPLAY_MODE), 1);
    EXPECT_TRUE(netplay.getValue());
    netplay.setValue(false);
    EXPECT_EQ(slot(MONITOR_NETPLAY_MODE), 0);
}

TEST_F(Handlers, MusicVolumeFollowsTheBgmLevel) {
    ShmValueHandler bgm(&sShm, MONITOR_BGM_VOLUME, settingInfo(SETTING_BGMVOL).maximum, set_bgm_volume);
    setSlot(MONITOR_BGM_VOLUME, 19);
    bgm.changeValue(KEY_RIGHT);
    // An argument of -1 asks SDL_mixer for the music volume without changing it. Level 20 gives
    // 64, half of the mixer's maximum of 128, and level 10 gives 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    setSlot(MONITOR_BGM_VOLUME, 11);
    bgm.changeValue(KEY_LEFT);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    EXPECT_STREQ(bgm.getShowValue(), "10/20");
}

// A language file with every text, some of them changed.
std::string languageFile(const char* name, int id, const char* text) {
    // The texts are keyed by their index written as a string. The text at id is replaced and the
    // others keep their defaults, so a test sees the effect of that one text.
    cJSON* json = cJSON_CreateObject();
    cJSON_AddStringToObject(json, "lang", name);
    for (int i = 0; i < LANG_STR_COUNT; ++i) {
        cJSON_AddStringToObject(json, std::to_string(i).c_str(), i == id ? text : gDefaultStrs[i]);
    }
    char* printed = cJSON_Print(json);
    // Copied before the release below, since cJSON_Print hands its buffer over to the caller.
    std::string out = printed;
    cJSON_free(printed);
    cJSON_Delete(json);
    return out;
}

TEST_F(Handlers, MinutesInTheLanguageOnlyWhenItsFormatTakesTheNumber) {
    const std::string res = "/tmp/handlers-res";
    uitest::writeFile(res + "/lang/de.lang", languageFile("Deutsch", STRING_MINUTES_FMT, "%d Minuten"));
    uitest::writeFile(res + "/lang/xx.lang", languageFile("Wrong", STRING_MINUTES_FMT, "%s min"));
    uitest::enterAppFolder("/tmp/handlers", res);
    initLang();
    // Created before the language is chosen and used for both languages: the format is looked up
    // each time the value is shown.
    DimTimeHandler handler(&sShm);
    setSlot(MONITOR_DIM_TIME, 300);
    setSystemLanguage("de.lang");
    EXPECT_STREQ(handler.getShowValue(), "5 Minuten");
    setSystemLanguage("xx.lang");
    EXPECT_STREQ(handler.getShowValue(), "5 Minutes");  // "%s" would read the number as text
    // The language is shared by the whole process, so English is put back for the tests that
    // compare English texts.
    setSystemLanguage("en.lang");
}

}  // namespace
