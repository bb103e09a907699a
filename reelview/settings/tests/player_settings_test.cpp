// player.json: what loads, the exact text saved, a failed save that keeps
// the old file; and the player's 29 texts with their language folder.
#include "player_settings.h"
#include "devsim.h"
#include "lang.h"
#include "player_texts.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Keeps only the permission bits and drops the file type. A path that cannot be read gives 0,
// which fails a comparison with 0755.
mode_t modeOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Starts each test from no settings file and from ratio, rotation and speed values that differ
// from the defaults, so a default seen after loading must have been set by the load.
class PlayerSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because removing the file needs a writable folder, and a run broken off in
        // the failed save test could have left it at 0555.
        chmod("/mnt/UDISK", 0755);
        devsim::removePath(kVideoPlayerSettingsFile);
        gPlayerAspectRatio = RATIO16_9;
        gPlayerRotation = VIDEO_ROTATE_DEGREE_90;
        gPlayerSpeed = VIDEO_SPEED_FAST_FORWARD_2;
        gAudioTrack = 0;
        gSavedDir.clear();
        devsim::makeFolders("/mnt/SDCARD/Movies/Old");
        // A plain file below /mnt/, for the case where a saved path exists but is no folder.
        devsim::writeFile("/mnt/SDCARD/Movies/a.mp4", "x");
    }
    void TearDown() override { chmod("/mnt/UDISK", 0755); }
};

TEST_F(PlayerSettings, LoadsEachKeyInItsRange) {
    // Each row gives the file's text, the expected return value and the expected globals. In the
    // first row 3, -1 and 9 each lie just outside their range, so the defaults 0, 0 and 4 remain.
    // The third row uses the upper limits for rotation and speed, and a track of -1 that is kept.
    // Numbers in quotes and null are not numbers and count as absent. Only text that does not
    // parse gives -1; refused values still give 0.
    struct Case {
        const char* text;
        int result, ratio, rotation, speed, track;
        const char* dir;
    } cases[] = {
        {"{\"ratio\":3,\"rotation\":-1,\"speed\":9}", 0, 0, 0, 4, 0, ""},
        {"{\"speed\":2}", 0, 0, 0, 2, 0, ""},
        {"{\"ratio\":1,\"rotation\":3,\"speed\":8,\"dir\":\"/mnt/SDCARD/Movies\",\"audiotrack\":-1}", 0, 1, 3, 8, -1,
         "/mnt/SDCARD/Movies"},
        {"{\"RATIO\":2,\"Dir\":\"/mnt/SDCARD/Movies/Old\",\"audiotrack\":2}", 0, 2, 0, 4, 2, "/mnt/SDCARD/Movies/Old"},
        {"{\"ratio\":\"1\",\"speed\":null,\"audiotrack\":\"2\"}", 0, 0, 0, 4, 0, ""},
        // A saved folder counts only below /mnt/, without . or .., and only a folder.
        {"{\"dir\":\"\"}", 0, 0, 0, 4, 0, ""},
        {"{\"dir\":\"/mnt/SDCARD/Movies/../../../etc\"}", 0, 0, 0, 4, 0, ""},
        {"{\"dir\":\"/mnt/./SDCARD\"}", 0, 0, 0, 4, 0, ""},
        {"{\"dir\":\"/etc\"}", 0, 0, 0, 4, 0, ""},
        {"{\"dir\":\"/mntx/SDCARD\"}", 0, 0, 0, 4, 0, ""},
        {"{\"dir\":\"/mnt/SDCARD/missing\"}", 0, 0, 0, 4, 0, ""},
        {"{\"dir\":\"/mnt/SDCARD/Movies/a.mp4\"}", 0, 0, 0, 4, 0, ""},
        {"{\"ratio\":1", -1, 0, 0, 4, 0, ""},
        {"", -1, 0, 0, 4, 0, ""},
    };
    for (const Case& c : cases) {
        // Run again for each row, because loadPlayerConfig does not reset the track and the
        // folder: without this, the 2 and the folder of the fourth row would still be there in the
        // fifth.
        SetUp();
        ASSERT_EQ(devsim::writeFile(kVideoPlayerSettingsFile, c.text), 0);
        EXPECT_EQ(loadPlayerConfig(), c.result) << c.text;
        EXPECT_EQ(gPlayerAspectRatio, c.ratio) << c.text;
        EXPECT_EQ(gPlayerRotation, c.rotation) << c.text;
        EXPECT_EQ(gPlayerSpeed, c.speed) << c.text;
        EXPECT_EQ(gAudioTrack, c.track) << c.text;
        EXPECT_EQ(gSavedDir, c.dir) << c.text;
    }
    // Clears away the last row's file, so this load finds none. The defaults must be set even
    // then, in place of the fixture's values.
    SetUp();
    EXPECT_EQ(loadPlayerConfig(), -1) << "no file";
    EXPECT_EQ(gPlayerAspectRatio, RATIO_DEFAULT);
    EXPECT_EQ(gPlayerSpeed, VIDEO_SPEED_1);
}

TEST_F(PlayerSettings, SavesExactlyTheTextOfTheSettings) {
    // A longer file first: the new text replaces it whole.
    ASSERT_EQ(devsim::writeFile(kVideoPlayerSettingsFile, std::string(4000, ' ') + "{}"), 0);
    gPlayerAspectRatio = RATIO4_3;
    gPlayerRotation = VIDEO_ROTATE_DEGREE_0;
    gPlayerSpeed = VIDEO_SPEED_1;
    gSavedDir = "/mnt/SDCARD/Movies";
    gAudioTrack = 2;
    ASSERT_EQ(savePlayerConfig(), 0);
    // Compares byte for byte, so it pins the key order of playerConfigText as well as
    // cJSON_Print's layout with a tab after each colon.
    EXPECT_EQ(devsim::readFile(kVideoPlayerSettingsFile),
              "{\n\t\"ratio\":\t1,\n\t\"rotation\":\t0,\n\t\"speed\":\t4,\n\t\"dir\":\t\"/mnt/SDCARD/Movies\",\n"
              "\t\"audiotrack\":\t2\n}");
    EXPECT_EQ(modeOf(kVideoPlayerSettingsFile), 0755u);
    EXPECT_EQ(loadPlayerConfig(), 0);
    EXPECT_EQ(gPlayerAspectRatio, RATIO4_3);
    EXPECT_EQ(gAudioTrack, 2);

    // No folder and track 0 or below: those keys stay out.
    gSavedDir.clear();
    // 0 and -1 lie on and below the limit; both must give the same text, with three keys.
    for (int track : {0, -1}) {
        gAudioTrack = track;
        ASSERT_EQ(savePlayerConfig(), 0);
        EXPECT_EQ(devsim::readFile(kVideoPlayerSettingsFile),
                  "{\n\t\"ratio\":\t1,\n\t\"rotation\":\t0,\n\t\"speed\":\t4\n}");
    }
}

TEST_F(PlayerSettings, FailedSaveKeepsTheOldFile) {
    ASSERT_EQ(getuid(), 1000u) << "an ordinary user: root writes anywhere";
    gPlayerAspectRatio = RATIO16_9;
    ASSERT_EQ(savePlayerConfig(), 0);
    std::string old = devsim::readFile(kVideoPlayerSettingsFile);
    // Only the folder loses its write permission. The old file keeps mode 0755 and its owner could
    // still write into it, so the refusal shows that saving needs to change the folder and does
    // not write over the file in place.
    ASSERT_EQ(chmod("/mnt/UDISK", 0555), 0);
    gPlayerAspectRatio = RATIO4_3;
    // The log lines arrive on stdout here. The capture covers just the one save and ends before
    // the log is checked.
    testing::internal::CaptureStdout();
    EXPECT_EQ(savePlayerConfig(), -1);
    std::string log = testing::internal::GetCapturedStdout();
    // The two lines are searched for separately: the first is written for every save with its
    // result, the second only on failure, with the reason taken from errno.
    EXPECT_NE(log.find("savePlayerConfig /mnt/UDISK/player.json -1\n"), std::string::npos) << log;
    EXPECT_NE(log.find("savePlayerConfig failed, /mnt/UDISK/player.json kept: Permission denied\n"), std::string::npos)
        << log;
    EXPECT_EQ(devsim::readFile(kVideoPlayerSettingsFile), old);
}

// kLangFolder is relative, so each test moves into a new folder of its own and finds no language
// files from another test.
class PlayerTexts : public ::testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        std::string folder = "/tmp/player-" + std::to_string(serial++);
        ASSERT_EQ(devsim::makeFolders(folder), 0);
        ASSERT_EQ(chdir(folder.c_str()), 0);
        // The system language outlives a test too: the last one here ends with fr.lang chosen.
        setSystemLanguage("en.lang");
    }
};

// A language file with every key but `missing` (-1: none missing).
std::string languageFile(const std::string& name, int missing = -1) {
    // For "Deutsch" this begins {"lang":"Deutsch","0":"Deutsch 0", so each text tells which
    // language and which id it came from.
    std::string text = "{\"lang\":\"" + name + "\"";
    for (int id = 0; id < player::STRING_MAX; ++id)
        if (id != missing) text += ",\"" + std::to_string(id) + "\":\"" + name + " " + std::to_string(id) + "\"";
    return text + "}";
}

TEST_F(PlayerTexts, BuiltInEnglishAndItsFilesWhenTheFolderIsMissing) {
    player::initLang();
    EXPECT_EQ(modeOf("lang"), 0755u);
    std::string english = devsim::readFile("lang/en.lang");
    EXPECT_NE(english.find("\"lang\":\t\"English\""), std::string::npos);
    EXPECT_NE(english.find("\"28\":\t\"AudioTrack\""), std::string::npos);
    std::string shortFile = devsim::readFile("lang/en.lang.short");
    EXPECT_NE(shortFile.find("\"0\":\t\"OPEN\""), std::string::npos) << "every key in the short file";
    // The short file carries the texts but not the language's name.
    EXPECT_EQ(shortFile.find("\"lang\""), std::string::npos);
    // -1 and 29 are the first ids outside the table on either side, and each has its own answer.
    struct Text {
        int id;
        const char* text;
    } texts[] = {{-1, ""},
                 {0, "OPEN"},
                 {3, "MediaPlayer"},
                 {13, "Degrees"},
                 {15, "16x FastForward"},
                 {16, "8X FastForward"},
                 {26, "Quit MediaPlayer?"},
                 {28, "AudioTrack"},
                 {29, "wrongbeef"}};
    for (const Text& t : texts) EXPECT_STREQ(player::getLangStr(t.id), t.text) << t.id;
}

TEST_F(PlayerTexts, ALanguageWithAllKeysIsUsedOneWithoutIsNot) {
    // Both files must be there before initLang, which is what reads the folder.
    ASSERT_EQ(devsim::writeFile("lang/de.lang", languageFile("Deutsch")), 0);
    ASSERT_EQ(devsim::writeFile("lang/fr.lang", languageFile("Francais", 13)), 0);
    player::initLang();
    setSystemLanguage("de.lang");
    EXPECT_STREQ(player::getLangStr(3), "Deutsch 3");
    EXPECT_TRUE(devsim::fileExists("lang/de.lang.short"));
    setSystemLanguage("fr.lang");
    // Asks for id 3, which the French file does have; only 13 is missing. The English answer shows
    // that one missing key rules out the whole language, not just that text.
    EXPECT_STREQ(player::getLangStr(3), "MediaPlayer");
    EXPECT_FALSE(devsim::fileExists("lang/fr.lang.short"));
}

}  // namespace
