// The theme and language pages over fixture themes and a second language:
// the tick on the current theme only, a choice applied at once and saved,
// the ticked row closing without any change, a replaced theme path still
// readable by whoever holds it, and languages by flag or by name.
#include "cache.h"
#include "devsim.h"
#include "lang.h"
#include "language_page.h"
#include "settings_fixture.h"
#include "system_state.h"
#include "theme_fixture.h"
#include "theme_page.h"
#include "theme_path.h"
#include "ui_test_support.h"
#include "zorvik_event.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using settingstest::rowsOf;
using settingstest::stored;

const std::string kSystemJson = "/mnt/UDISK/system.json";

// Which rows carry the tick.
std::vector<bool> ticks(SettingMenu& page) {
    std::vector<bool> ticked;
    for (int i = 0; i < page.getListNum(); ++i) ticked.push_back(static_cast<SettingItem*>(page.rowAt(i))->mTick);
    return ticked;
}

class ThemeLanguage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startThemedScreen("/tmp/themelang"));
        initLang();
        ASSERT_GE(InitKeyShm(&sShm), 0);
        sThemes = settingstest::fixtureThemes("/tmp/themelang-themes");
    }
    void SetUp() override {
        devsim::removePath(kSystemJson);
        loadSystemState(&sShm, nullptr);
    }
    // A on row of a new theme page.
    static int choose(int row) {
        ThemeMenu page(sThemes, &sShm);
        page.mCurrentPos = row;
        return page.select();
    }
    static KeyShmInfo sShm;
    static std::vector<ThemeItem> sThemes;
};
KeyShmInfo ThemeLanguage::sShm = {-1, nullptr};
std::vector<ThemeItem> ThemeLanguage::sThemes;

TEST_F(ThemeLanguage, TheCurrentThemeAloneIsTicked) {
    {
        ThemeMenu page(sThemes, &sShm);
        EXPECT_EQ(rowsOf(page), (std::vector<std::string>{"Default", "Blue", "Green"}));
        EXPECT_EQ(ticks(page), (std::vector<bool>{true, false, false}));
    }
    for (const char* builtIn : {"../res/", "../"}) {  // the folder or a leading part of it
        EXPECT_TRUE(isBuiltInThemePath(builtIn));
    }
    EXPECT_FALSE(isBuiltInThemePath("../res/x/"));
    EXPECT_FALSE(isBuiltInThemePath(nullptr));
}

TEST_F(ThemeLanguage, TheTickedRowClosesWithoutAChange) {
    char* before = gThemePath;
    Mix_HaltMusic();
    EXPECT_EQ(choose(0), EVENT_CLOSE_WINDOW);
    EXPECT_EQ(gThemePath, before);
    EXPECT_FALSE(devsim::fileExists(kSystemJson));
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(choose(3), -1);  // past the last row
}

TEST_F(ThemeLanguage, AnotherThemeAppliesAtOnceAndIsSaved) {
    const char* old = gThemePath;
    ASSERT_NE(getIconFromCache("skin/ic-game.png"), nullptr);
    Mix_HaltMusic();
    EXPECT_EQ(choose(1), EVENT_CLOSE_WINDOW);
    EXPECT_EQ(std::string(gThemePath), sThemes[0].folder);
    EXPECT_STREQ(old, "../res/");  // the old text is still there for a worker that read it
    EXPECT_EQ(stored("theme"), sThemes[0].folder);
    EXPECT_EQ(gIconCache.size(), 0);
    EXPECT_TRUE(Mix_PlayingMusic());
    // The page background is the blue theme's.
    uitest::clearScreen(0xFF000000);
    background->render(nullptr, nullptr, false, nullptr);
    EXPECT_EQ(uitest::pixelAt(640, 360), 0xFF2040C0u);
    {
        ThemeMenu page(sThemes, &sShm);
        EXPECT_EQ(ticks(page), (std::vector<bool>{false, true, false}));
    }
    // And back to the built-in theme.
    EXPECT_EQ(choose(0), EVENT_CLOSE_WINDOW);
    EXPECT_STREQ(gThemePath, "../res/");
    EXPECT_EQ(stored("theme"), "../res/");
}

TEST_F(ThemeLanguage, LanguagesByFlagOrByName) {
    settingstest::enterTwoLanguageFolder("/tmp/themelang-de", true);
    {
        LanguageMenu page(*getLangList(), sThemes);
        EXPECT_EQ(rowsOf(page), (std::vector<std::string>{"English", "Deutsch+flag"}));
        page.mCurrentPos = 1;
        EXPECT_EQ(page.select(), EVENT_CLOSE_WINDOW);
        EXPECT_STREQ(getSystemLanguage(), "de.lang");
        EXPECT_STREQ(getLangStr(STRING_POWER_OFF), "Ausschalten");
        // The same language again still sets it and opens the fonts again.
        setSystemLanguage("en.lang");
        uitest::LogCapture log;
        EXPECT_EQ(page.select(), EVENT_CLOSE_WINDOW);
        EXPECT_STREQ(getSystemLanguage(), "de.lang");
        EXPECT_NE(log.text().find("font"), std::string::npos) << log.text();
        EXPECT_NE(gListFontTxt, nullptr);
        page.mCurrentPos = 2;
        EXPECT_EQ(page.select(), 53);  // nothing at the cursor
    }
    EXPECT_FALSE(devsim::fileExists(kSystemJson));  // saved by the System page when it closes
    settingstest::enterTwoLanguageFolder("/tmp/themelang-noflag", false);
    {
        LanguageMenu page(*getLangList(), sThemes);
        EXPECT_EQ(rowsOf(page), (std::vector<std::string>{"English", "Deutsch"}));
    }
    setSystemLanguage("en.lang");
    uitest::enterAppFolder("/tmp/themelang");
    initLang();
}

}  // namespace
