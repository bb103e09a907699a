/*
 * Loads the feature switches and the language settings and compares what the getters, the
 * environment and the font path say afterwards. A feature case puts a card file in place or
 * removes it, calls loadSystemFunction and then reads the switches and the flag file. A language
 * case names a language, calls init_lang_font and then reads LANG and FONT_PATH. This state lasts
 * as long as the process, so the tests that count on initial values run their body through
 * inFreshProcess.
 */
#include "lang.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <cstdlib>
#include <string>

#include "devsim.h"
#include "fresh_process.h"
#include "system_state.h"

namespace {

const char kCardFeatures[] = "/mnt/SDCARD/features.json";
const char kStayAwake[] = "/tmp/stay_awake";

struct FeatureCase {
    const char* cardFile;  // null: no file on the card
    int bluetooth;
    // Numbers come through as written, so 2 stays 2. A false is no number and leaves the default
    // of 1. With no language set, "suspend.en.lang" wins over "suspend".
    int suspend;
    int batteryTemp;
    // True exactly in the rows where suspend ends up as 0; a suspend of 2 leaves no flag file.
    bool stayAwake;
};

// The built-in file of the install tree enables Bluetooth; a card file that
// opens replaces it whole, even when it does not parse.
const FeatureCase kFeatureCases[] = {
    {nullptr, 1, 1, 0, false},
    {R"({"suspend": 0})", 0, 0, 0, true},
    {R"({"suspend": 2, "bluetooth": -1, "battemp": 1})", -1, 2, 1, false},
    {R"({"suspend": false})", 0, 1, 0, false},
    {R"({"suspend.en.lang": 0, "suspend": 1})", 0, 0, 0, true},
    {"not json", 0, 1, 0, false},
    {"", 0, 1, 0, false},
};

class FeatureTest : public ::testing::TestWithParam<FeatureCase> {};

TEST_P(FeatureTest, CardFileWinsAlone) {
    const FeatureCase c = GetParam();
    inFreshProcess([&] {
        // Files outlive the process, so a flag left by an earlier row would spoil the rows that
        // expect none.
        unlink(kStayAwake);
        if (c.cardFile)
            devsim::writeFile(kCardFeatures, c.cardFile);
        else
            unlink(kCardFeatures);
        // The flag file needs no shell or outside tool.
        setenv("PATH", "/nonexistent", 1);
        loadSystemFunction();
        EXPECT_EQ(isBluetoothEanbled(), c.bluetooth);
        EXPECT_EQ(isSuspendEnabled(), c.suspend);
        EXPECT_EQ(isBatteryTempEnabled(), c.batteryTemp);
        EXPECT_EQ(devsim::fileExists(kStayAwake), c.stayAwake);
    });
}

// Makes each row a test of its own, so each one loads in its own new process.
INSTANTIATE_TEST_SUITE_P(Files, FeatureTest, ::testing::ValuesIn(kFeatureCases));

TEST(FeatureSwitchTest, StayAwakeIsRenewedAndBluetoothFlagFollowsTheFeature) {
    inFreshProcess([&] {
        devsim::writeFile(kStayAwake, "");
        // Dates the flag file back to second 1000, so that a renewal shows in st_mtime even at
        // whole-second resolution.
        timeval old[2] = {{1000, 0}, {1000, 0}};
        utimes(kStayAwake, old);
        devsim::writeFile(kCardFeatures, R"({"suspend": 0})");
        loadSystemFunction();
        struct stat info;
        // A failed assertion only leaves the lambda; inFreshProcess then sees the failure and ends
        // the copy with status 1.
        ASSERT_EQ(stat(kStayAwake, &info), 0);
        EXPECT_GT(info.st_mtime, 1000);

        // The card file names no Bluetooth, so the feature is off and the flag reads 0 although 1
        // was set. Once a card file enables the feature, the flag reads 1 without a second set.
        setBluetoothFlag(1);
        EXPECT_EQ(getBluetoothFlag(), 0);
        devsim::writeFile(kCardFeatures, R"({"bluetooth": 1})");
        loadSystemFunction();
        EXPECT_EQ(getBluetoothFlag(), 1);
        setBluetoothFlag(0);
        EXPECT_EQ(getBluetoothFlag(), 0);
    });
}

// Gives a readable word for a missing variable, since a std::string must not be built from a null
// pointer.
std::string langVariable() {
    const char* lang = getenv("LANG");
    return lang ? lang : "(unset)";
}

TEST(LanguageTest, NoLanguageMeansEnglishWithTheRegularFont) {
    inFreshProcess([&] {
        EXPECT_STREQ(getSystemLanguage(), "en.lang");
        EXPECT_STREQ(FONT_PATH, "regular.ttf");
        testing::internal::CaptureStdout();
        init_lang_font();
        fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "init_lang_font, lang=en.lang font=regular.ttf\n");
    });
}

TEST(LanguageTest, LanguageSetsLangAndFont) {
    struct Case {
        const char* language;
        const char* current;
        // LANG carries over between rows, so their order matters: fr.lang sets none and still
        // shows the ja_JP.UTF8 of the jp.lang row before it.
        const char* lang;  // LANG afterwards
        const char* font;
    } cases[] = {
        {"CH.LANG", "CH.LANG", "zh_CN.UTF8", "regular.ttf"}, {"jp.lang", "jp.lang", "ja_JP.UTF8", "full.ttf"},
        {"fr.lang", "fr.lang", "ja_JP.UTF8", "regular.ttf"}, {"xx.lang", "xx.lang", "ja_JP.UTF8", "full.ttf"},
        {"Ko.lang", "Ko.lang", "ko_KR.UTF8", "full.ttf"},    {"", "en.lang", "ko_KR.UTF8", "regular.ttf"},
        {"es.lang", "es.lang", "es_ES.UTF8", "regular.ttf"}, {"pt.lang", "pt.lang", "pt_BR.UTF8", "regular.ttf"},
        {"de.lang", "de.lang", "pt_BR.UTF8", "regular.ttf"}, {"en.lang", "en.lang", "en_US.UTF8", "regular.ttf"},
    };
    for (const Case& c : cases) {
        setSystemLanguage(c.language);
        init_lang_font();
        EXPECT_STREQ(getSystemLanguage(), c.current) << c.language;
        EXPECT_EQ(langVariable(), c.lang) << c.language;
        EXPECT_STREQ(FONT_PATH, c.font) << c.language;
    }
    // Of 80 characters the first 63 are kept; the rest is dropped without an error.
    std::string longName(80, 'n');
    setSystemLanguage(longName.c_str());
    EXPECT_EQ(std::string(getSystemLanguage()), longName.substr(0, 63));
    // Goes back to the default language for the tests that follow in this process.
    setSystemLanguage("");
}

}  // namespace
