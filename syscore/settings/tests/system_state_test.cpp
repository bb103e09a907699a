/*
 * Checks how settings travel from system.json into the shared slots and the process variables, and
 * back into the file. A load test writes the file, calls loadSystemState with the fixture's handle
 * and reads the slots, the getters or the display attribute files. A save test compares the file
 * after saveSystemState, which writes all members, or saveOneItemInSystemState, which changes one
 * without a handle. SetUp renews only the file and the block; process variables carry over from
 * test to test, so a test must set or load those it depends on.
 */
#include "system_state.h"

#include <cjson/cJSON.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/shm.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "devsim.h"
#include "fresh_process.h"

namespace {

const char kSystemJson[] = "/mnt/UDISK/system.json";
const char kColorAttrs[] = "/sys/devices/virtual/disp/disp/attr/";

std::string colorAttr(const char* name) { return devsim::readFile(std::string(kColorAttrs) + name); }

// Lists what lies in the folder, so that a file left beside system.json is noticed. A folder that
// cannot be opened gives an empty list.
std::vector<std::string> udiskEntries() {
    std::vector<std::string> names;
    if (DIR* dir = opendir("/mnt/UDISK")) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    return names;
}

class SystemStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        unlink(kSystemJson);
        // The block of the test before still exists, since TearDown only detaches. It has to go
        // before InitKeyShm, or its slots would keep their old values.
        int id = shmget(0x4E4F4D4B, 0, 0);
        if (id >= 0) shmctl(id, IPC_RMID, nullptr);
        ASSERT_GE(InitKeyShm(&mShm), 0);
    }
    void TearDown() override {
        UninitKeyShm(&mShm);
        setSystemLanguage("");
    }
    // Index in the result equals slot number, which lets a test compare all slots in one go.
    std::vector<int> slots() {
        std::vector<int> values;
        for (MonitorValue slot = 0; slot < MONITOR_VALUE_MAX; ++slot) values.push_back(GetKeyShm(&mShm, slot));
        return values;
    }
    int slot(MonitorValue key) { return GetKeyShm(&mShm, key); }
    KeyShmInfo mShm;
};

TEST_F(SystemStateTest, UnusableFileLoadsEveryDefault) {
    // No file, an empty one, and an object and an array that are cut off.
    const char* contents[] = {nullptr, "", "{\"vol\": 3", "[1, 2"};
    for (const char* content : contents) {
        if (content) devsim::writeFile(kSystemJson, content);
        setWifiFlag(1);
        // Has to come after setWifiFlag(1), which switches the host AP flag off; this way both are
        // 1 before the load.
        setHostApFlag(1);
        setTimeZone("Europe/Paris");
        set24HourClockFlag(0);
        setSyncTimeFromNetworkFlag(0);
        setBluetoothFlag(1);
        gStoreUrl = strdup("http://store.example/");
        setSaturation(1);
        setSystemLanguage("jp.lang");
        // The load leaves this slot alone. Of the two ones in the expected list, one is the LED
        // switch and the other is this value.
        SetKeyShm(&mShm, MONITOR_VOLUME_CHANGED, 1);
        char* theme = nullptr;

        loadSystemState(&mShm, &theme);

        SCOPED_TRACE(content ? content : "(missing)");
        EXPECT_EQ(slots(), (std::vector<int>{14, 6, 0, 0, 1, 10, 0, 0, 1, 0, 4, 0, 4, 300}));
        EXPECT_EQ(theme, nullptr);
        // An unusable file resets the flag, whereas a file that parses but has no "wifi" leaves it
        // as it was.
        EXPECT_EQ(getWifiFlag(), 0);
        EXPECT_EQ(getHostApFlag(), 0);
        EXPECT_EQ(getTimeZone(), nullptr);
        EXPECT_EQ(get24HourClockFlag(), 1);
        EXPECT_EQ(getSyncTimeFromNetworkFlag(), 1);
        EXPECT_EQ(getBluetoothFlag(), 0);
        EXPECT_EQ(gStoreUrl, nullptr);
        // The language is the exception: it survives an unusable file.
        EXPECT_STREQ(getSystemLanguage(), "jp.lang");
        EXPECT_EQ(getColorBrightness(), 5);
        EXPECT_EQ(getContrast(), 5);
        EXPECT_EQ(getColorTemperature(), 10);
        EXPECT_EQ(getSaturation(), 5);
        // The display gets scaled values: a saturation of 5 is written as 50, and a colour
        // temperature of 10, its default, as 0.
        EXPECT_EQ(colorAttr("enhance_saturation"), "50");
        EXPECT_EQ(colorAttr("color_temperature"), "0");
    }
}

// Slot values outside their range fall back to the default, so vol 21 gives 14. Fractions are cut
// off, 7.9 to 7, and a string such as "9" counts as absent. Netplay, like the mute and LED
// switches, takes any number other than 0 as 1, but a keymap of 2 gives 0.
TEST_F(SystemStateTest, MembersLoadWithTheirRangesAndFallbacks) {
    struct Case {
        const char* document;
        MonitorValue slot;
        int expected;
    } cases[] = {
        {R"({"vol": 21})", MONITOR_VOLUME, 14},
        {R"({"vol": -1})", MONITOR_VOLUME, 14},
        {R"({"vol": 7.9})", MONITOR_VOLUME, 7},
        {R"({"vol": "9"})", MONITOR_VOLUME, 14},
        {R"({"rumblelevel": 6})", MONITOR_RUMBLE_LEVEL, 4},
        {R"({"cpufreq": -3})", MONITOR_CPU_FREQ, 0},
        {R"({"cpufreq": 3})", MONITOR_CPU_FREQ, 3},
        {R"({"dimtime": 0})", MONITOR_DIM_TIME, 0},
        {R"({"dimtime": -5})", MONITOR_DIM_TIME, -5},
        {R"({"ledvalue": 99})", MONITOR_LED_BRIGHTNESS, 99},
        {R"({"mute": 5})", MONITOR_MUTE, 1},
        {R"({"mute": 5})", MONITOR_VOLUME, 14},
        {R"({"mute": "1"})", MONITOR_MUTE, 0},
        {R"({"vol": 3, "bgmvol": 25})", MONITOR_BGM_VOLUME, 10},
        {R"({"vol": 30, "bgmvol": 12})", MONITOR_BGM_VOLUME, 12},
        {R"({"ledswitch": 0})", MONITOR_LED_SWITCH, 0},
        {R"({"ledswitch": 7})", MONITOR_LED_SWITCH, 1},
        {R"({"keymap": 2})", MONITOR_KEYMAP, 0},
        {R"({"brightness": 10})", MONITOR_BRIGHTNESS, 10},
        {R"({"netplay": -2, "menustylel1": 3})", MONITOR_NETPLAY_MODE, 1},
        {R"({"menustylel2": 1})", MONITOR_MENULIST_STYLE_L2, 1},
        {R"({"vol.en.lang": 2, "vol": 9})", MONITOR_VOLUME, 2},
        {R"([1, 2])", MONITOR_LED_SWITCH, 1},
    };
    // The rows share one block. An absent member returns to its default on every load, so {"mute":
    // 5} gives volume 14 whatever was loaded before.
    for (const Case& c : cases) {
        devsim::writeFile(kSystemJson, c.document);
        // A caller that does not want the theme passes null.
        loadSystemState(&mShm, nullptr);
        EXPECT_EQ(slot(c.slot), c.expected) << c.document << " slot " << c.slot;
    }
}

// Members before "language" are looked up in the language set before the
// load, the later ones in the language just loaded.
TEST_F(SystemStateTest, MembersBehindTheLanguageFollowIt) {
    setSystemLanguage("en.lang");
    devsim::writeFile(kSystemJson, R"({"vol": 3, "vol.en.lang": 5, "vol.fr.lang": 9, "language": "fr.lang",
                               "rumblelevel": 1, "rumblelevel.en.lang": 3, "rumblelevel.fr.lang": 2})");
    loadSystemState(&mShm, nullptr);
    // The en.lang value, because "vol" is read while en.lang is still set; "rumblelevel" comes
    // after the switch to fr.lang and gives 2.
    EXPECT_EQ(slot(MONITOR_VOLUME), 5);
    EXPECT_EQ(slot(MONITOR_RUMBLE_LEVEL), 2);
}

TEST_F(SystemStateTest, VariablesKeepTheirValueWhenAbsent) {
    devsim::writeFile(kSystemJson, R"({"wifi": 4, "hostap": 0, "language": "ch.lang", "timezone": "Asia/Tokyo",
                               "storeurl": "http://a/", "colortemperature": 25, "colorcontrast": 0})");
    loadSystemState(&mShm, nullptr);
    // The load turns 4 into 1; setWifiFlag would have kept the number.
    EXPECT_EQ(getWifiFlag(), 1);
    EXPECT_STREQ(getSystemLanguage(), "ch.lang");
    EXPECT_STREQ(getTimeZone(), "Asia/Tokyo");
    EXPECT_STREQ(gStoreUrl, "http://a/");
    // Colour values are moved to the nearest bound, 25 to 20 and a contrast of 0 to 1, unlike the
    // slots, which take their default.
    EXPECT_EQ(getColorTemperature(), 20);
    EXPECT_EQ(colorAttr("color_temperature"), "50");
    EXPECT_EQ(getContrast(), 1);

    setSaturation(3);
    // The language and the time zone are numbers here, not strings, so both count as absent and
    // keep their values.
    devsim::writeFile(kSystemJson, R"({"language": 3, "bluetooth": 2, "timezone": 5})");
    loadSystemState(&mShm, nullptr);
    EXPECT_EQ(getWifiFlag(), 1);
    EXPECT_STREQ(getSystemLanguage(), "ch.lang");
    EXPECT_STREQ(getTimeZone(), "Asia/Tokyo");
    // The store address does not carry over: a file without it clears the pointer.
    EXPECT_EQ(gStoreUrl, nullptr);
    EXPECT_EQ(getSaturation(), 3);

    std::string zone(300, 'z');
    devsim::writeFile(kSystemJson, "{\"timezone\": \"" + zone + "\"}");
    loadSystemState(&mShm, nullptr);
    // A zone of 300 characters is cut to its first 255.
    EXPECT_EQ(std::string(getTimeZone()), zone.substr(0, 255));
}

TEST_F(SystemStateTest, ThemeFolderIsHandedOutOnlyWhenItExists) {
    mkdir("/mnt/SDCARD/Themes", 0755);
    mkdir("/mnt/SDCARD/Themes/Blue", 0755);
    devsim::writeFile(kSystemJson, R"({"theme": "/mnt/SDCARD/Themes/Blue"})");
    char* theme = nullptr;
    loadSystemState(&mShm, &theme);
    EXPECT_STREQ(theme, "/mnt/SDCARD/Themes/Blue");
    // The returned path is allocated for the caller, who frees it.
    free(theme);
    theme = nullptr;
    loadThemeInfo(&theme);
    EXPECT_STREQ(theme, "/mnt/SDCARD/Themes/Blue");
    free(theme);

    devsim::writeFile(kSystemJson, R"({"theme": "/mnt/SDCARD/Themes/Gone"})");
    theme = strdup("old");
    // loadThemeInfo overwrites the pointer with null and does not free the old string, so the test
    // keeps its address to free it afterwards.
    char* old = theme;
    loadThemeInfo(&theme);
    EXPECT_EQ(theme, nullptr);
    free(old);

    // Without a usable file the caller's pointer stays as it was.
    unlink(kSystemJson);
    char marker[] = "kept";
    theme = marker;
    loadThemeInfo(&theme);
    loadSystemState(&mShm, &theme);
    // Compares addresses, so a new string with the same text would fail as well.
    EXPECT_EQ(theme, marker);
}

// The formatted print of cJSON: one member per line, tab-indented.
const char kFullDocument[] =
    "{\n"
    "\t\"vol\":\t9,\n"
    "\t\"keymap\":\t1,\n"
    "\t\"mute\":\t1,\n"
    "\t\"bgmvol\":\t10,\n"
    "\t\"brightness\":\t6,\n"
    "\t\"language\":\t\"ch.lang\",\n"
    "\t\"theme\":\t\"/mnt/SDCARD/Themes/Blue\",\n"
    "\t\"hostap\":\t0,\n"
    "\t\"netplay\":\t0,\n"
    "\t\"wifi\":\t1,\n"
    "\t\"cpufreq\":\t0,\n"
    "\t\"ledswitch\":\t1,\n"
    "\t\"ledvalue\":\t4,\n"
    "\t\"menustylel1\":\t0,\n"
    "\t\"menustylel2\":\t0,\n"
    "\t\"storeurl\":\t\"http://store.example/\",\n"
    "\t\"bluetooth\":\t1,\n"
    "\t\"usenetworktime\":\t0,\n"
    "\t\"24hourclock\":\t1,\n"
    "\t\"timezone\":\t\"Asia/Shanghai\",\n"
    "\t\"rumblelevel\":\t4,\n"
    "\t\"dimtime\":\t-1,\n"
    "\t\"colorbrightness\":\t7,\n"
    "\t\"colorcontrast\":\t5,\n"
    "\t\"colortemperature\":\t10,\n"
    "\t\"colorsaturation\":\t5\n"
    "}";

TEST_F(SystemStateTest, FullWriteHoldsEveryMemberInOrder) {
    // A longer old file leaves nothing behind the new document.
    devsim::writeFile(kSystemJson, std::string(4000, ' ') + "{}");
    // Starts from a different mode, so that the 0755 expected below must come from the write.
    chmod(kSystemJson, 0600);
    loadSystemState(&mShm, nullptr);
    SetKeyShm(&mShm, MONITOR_VOLUME, 9);
    SetKeyShm(&mShm, MONITOR_KEYMAP, 1);
    // Saved as 1, because a switch is written as 0 or 1.
    SetKeyShm(&mShm, MONITOR_MUTE, 3);
    SetKeyShm(&mShm, MONITOR_DIM_TIME, -1);
    setSystemLanguage("ch.lang");
    setHostApFlag(1);
    // Clears the host AP flag set just before, which is why the document holds "hostap" 0 and
    // "wifi" 1.
    setWifiFlag(1);
    setBluetoothFlag(1);
    setSyncTimeFromNetworkFlag(0);
    // The zoneinfo folder is stripped, and "Asia/Shanghai" is what gets saved.
    setTimeZone("/usr/share/zoneinfo/Asia/Shanghai");
    free(gStoreUrl);
    gStoreUrl = strdup("http://store.example/");
    setColorBrightness(7);

    saveSystemState(&mShm, "/mnt/SDCARD/Themes/Blue");

    EXPECT_EQ(devsim::readFile(kSystemJson), kFullDocument);
    struct stat info;
    ASSERT_EQ(stat(kSystemJson, &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0755u);
    // Anything the write may have created along the way must be gone again.
    EXPECT_EQ(udiskEntries(), std::vector<std::string>{"system.json"});
}

TEST_F(SystemStateTest, OptionalMembersAreLeftOutWhenUnset) {
    // There is no file, so this load clears the time zone and the store address that earlier tests
    // may have set.
    loadSystemState(&mShm, nullptr);
    saveSystemState(&mShm, nullptr);
    cJSON* document = cJSON_Parse(devsim::readFile(kSystemJson).c_str());
    ASSERT_NE(document, nullptr);
    // The full document has 26 members; without theme, timezone and storeurl 23 remain.
    EXPECT_EQ(cJSON_GetArraySize(document), 23);
    for (const char* key : {"theme", "timezone", "storeurl"})
        EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(document, key), nullptr) << key;
    EXPECT_STREQ(cJSON_GetObjectItemCaseSensitive(document, "language")->valuestring, "en.lang");
    cJSON_Delete(document);
}

TEST_F(SystemStateTest, WifiNeverSetIsSavedAsOff) {
    // The copy runs SetUp again and so has an attached handle of its own, while the Wi-Fi flag
    // still has its initial -1.
    inFreshProcess([&] {
        devsim::writeFile(kSystemJson, R"({"vol": 5})");
        loadSystemState(&mShm, nullptr);
        EXPECT_EQ(getWifiFlag(), -1);
        saveSystemState(&mShm, nullptr);
        EXPECT_NE(devsim::readFile(kSystemJson).find("\"wifi\":\t0,"), std::string::npos);
        loadSystemState(&mShm, nullptr);
        // The saved 0 replaces the -1, so the unset state does not survive a save and a load.
        EXPECT_EQ(getWifiFlag(), 0);
    });
}

TEST_F(SystemStateTest, UnattachedHandleWritesNothing) {
    devsim::writeFile(kSystemJson, R"({"vol": 5})");
    // An address of -1 is what shmat returns on failure, so this is the handle of a failed attach.
    KeyShmInfo unattached = {-1, reinterpret_cast<void*>(-1)};
    testing::internal::CaptureStdout();
    saveSystemState(&unattached, nullptr);
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "key shm not attached, /mnt/UDISK/system.json not written\n");
    EXPECT_EQ(devsim::readFile(kSystemJson), R"({"vol": 5})");
}

TEST_F(SystemStateTest, OneMemberWriteMovesTheMemberToTheEnd) {
    devsim::writeFile(kSystemJson, R"({"vol": 3, "keymap": 1, "language": "en.lang"})");
    testing::internal::CaptureStdout();
    EXPECT_EQ(saveOneItemInSystemState("vol", 9), 0);
    fflush(stdout);
    // The old "vol" is taken out and the new one appended, so the order of the members changes
    // with each such write.
    const char expected[] = "{\n\t\"keymap\":\t1,\n\t\"language\":\t\"en.lang\",\n\t\"vol\":\t9\n}";
    EXPECT_EQ(devsim::readFile(kSystemJson), expected);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              std::string("write ") + expected + " to /mnt/UDISK/system.json\n");

    // A missing member is added; a localised one is the one replaced.
    devsim::writeFile(kSystemJson, R"({"brightness.en.lang": "x", "brightness": 2})");
    EXPECT_EQ(saveOneItemInSystemState("brightness", 8), 0);
    EXPECT_EQ(devsim::readFile(kSystemJson), "{\n\t\"brightness\":\t2,\n\t\"brightness\":\t8\n}");
    EXPECT_EQ(saveOneItemInSystemState("mute", 1), 0);
    // The closing brace in the search text shows that the added member is the last one.
    EXPECT_NE(devsim::readFile(kSystemJson).find("\t\"mute\":\t1\n}"), std::string::npos);

    struct stat info;
    ASSERT_EQ(stat(kSystemJson, &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0755u);
}

TEST_F(SystemStateTest, OneMemberWriteNeedsAReadableFile) {
    testing::internal::CaptureStdout();
    // SetUp removed the file, so there is nothing to parse. The call fails and does not start a
    // new file with the one member.
    EXPECT_EQ(saveOneItemInSystemState("vol", 9), -1);
    fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "parse json /mnt/UDISK/system.json fail while save vol\n");
    EXPECT_FALSE(devsim::fileExists(kSystemJson));
}

TEST_F(SystemStateTest, OneMemberWritePastTheReadersLimitKeepsTheOldFile) {
    // Readable as it is; one more member would make it too long to read.
    const std::string nearLimit = "{\n\t\"pad\":\t\"" + std::string(131050, 'x') + "\"\n}";
    devsim::writeFile(kSystemJson, nearLimit);
    testing::internal::CaptureStdout();
    EXPECT_EQ(saveOneItemInSystemState("brightness", 8), -1);
    // Ends the capture; the printed text is not part of the check.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(devsim::readFile(kSystemJson), nearLimit);
}

TEST_F(SystemStateTest, SwitchSettersAndTimeZone) {
    setHostApFlag(1);
    setWifiFlag(1);
    // Switching Wi-Fi on turns the host AP off.
    EXPECT_EQ(getHostApFlag(), 0);
    setHostApFlag(1);
    setWifiFlag(0);
    // Switching Wi-Fi off leaves the host AP on.
    EXPECT_EQ(getHostApFlag(), 1);
    EXPECT_EQ(getWifiFlag(), 0);
    setWifiFlag(7);
    // The setter keeps the number as given; only a load reduces it to 0 or 1.
    EXPECT_EQ(getWifiFlag(), 7);

    struct Case {
        std::string zone;
        // The zoneinfo folder is cut from the front when present. The folder alone leaves no name,
        // which counts as no zone, just like an empty string.
        const char* expected;  // null: no zone
    } cases[] = {
        {"/usr/share/zoneinfo/Europe/Berlin", "Europe/Berlin"},
        {"Asia/Tokyo", "Asia/Tokyo"},
        {"/usr/share/zoneinfo", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        setTimeZone(c.zone.c_str());
        if (c.expected)
            EXPECT_STREQ(getTimeZone(), c.expected) << c.zone;
        else
            EXPECT_EQ(getTimeZone(), nullptr) << c.zone;
    }
    std::string longZone(300, 'a');
    setTimeZone(longZone.c_str());
    // The setter has the same limit of 255 characters as the load.
    EXPECT_EQ(std::string(getTimeZone()), longZone.substr(0, 255));
}

}  // namespace
