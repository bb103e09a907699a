// The emulator and app readers over parsed config.json texts.
#include "app_items.h"
#include "catalogue_records.h"
#include "emu_items.h"
#include "lang.h"
#include "show_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The folder root the expected paths are built on: entry "FC" with "icon.png" gives
// "/mnt/SDCARD/Emus/FC/icon.png".
const char kRoot[] = "/mnt/SDCARD/Emus";

// Hands each config.json text to reader as the folder root/entry.
template <typename Item>
void readAll(std::vector<Item>& list, void (*reader)(void*, const char*, const char*, cJSON*),
             const std::vector<std::pair<std::string, std::string>>& folders, const char* root = kRoot) {
    for (const auto& [entry, text] : folders) {
        cJSON* json = cJSON_Parse(text.c_str());
        // A failed ASSERT returns from this helper only. The calling test goes on with the records
        // read so far.
        ASSERT_NE(json, nullptr) << text;
        reader(&list, root, entry.c_str(), json);
        // Freed straight after the reader returns, so the tests compare records whose texts must
        // outlive the JSON they came from.
        cJSON_Delete(json);
    }
}

// Starts from an empty list each time; tests that need a second pass over the same list call
// readAll themselves.
std::vector<EmuItem> emus(const std::vector<std::pair<std::string, std::string>>& folders) {
    std::vector<EmuItem> list;
    readAll(list, handleEmuItemList, folders);
    return list;
}

std::vector<std::string> labels(const std::vector<EmuItem>& list) {
    std::vector<std::string> out;
    for (const EmuItem& emu : list) out.push_back(emu.label);
    return out;
}

// A config.json that passes, with the launch path given.
std::string emuText(const std::string& label, const std::string& launch, const std::string& more = "") {
    // The extra text goes in just before the closing brace, so it must begin with a comma and be
    // complete members, such as ,"themecolor":"00ff7f".
    return R"({"label":")" + label + R"(","icon":"i.png","launch":")" + launch +
           R"(","rompath":"roms","imgpath":"imgs")" + more + "}";
}

// The show list and the language are global and some tests change them. Resetting both keeps the
// result of a test free of the order in which they run.
class ReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        showConfList().clear();
        setSystemLanguage("en.lang");
    }
};

TEST_F(ReaderTest, EmulatorAcceptanceRule) {
    struct Case {
        const char* json;
        bool accepted;
    };
    // Each refused row breaks one part of the rule. In {"x":1} the launch list has a member but is
    // an object, so it counts as empty; a number for "label" or "launch" counts as absent.
    const std::vector<Case> cases = {
        {R"({"label":"a","icon":"i","launch":"l","rompath":"r","imgpath":"m"})", true},
        {R"({"label":"a","icon":"i","launchlist":[{"name":"n","launch":"l"}],"gamelist":"g"})", true},
        {R"({"label":"a","icon":"i","launch":"l","gamelist":""})", true},   // an empty gameList still counts
        {R"({"label":"a","icon":"i","launch":"l","rompath":"r"})", false},  // no imgpath, no gamelist
        {R"({"label":"a","icon":"i","launchlist":[],"rompath":"r","imgpath":"m"})", false},
        {R"({"label":"a","icon":"i","launchlist":{"x":1},"rompath":"r","imgpath":"m"})", false},
        {R"({"icon":"i","launch":"l","rompath":"r","imgpath":"m"})", false},
        {R"({"label":5,"icon":"i","launch":"l","rompath":"r","imgpath":"m"})", false},
        {R"({"label":"a","launch":"l","rompath":"r","imgpath":"m"})", false},
        {R"({"label":"a","icon":"i","launch":1,"rompath":"r","imgpath":"m"})", false},
    };
    // Every case gets its own list, so the size is 1 or 0 and says directly whether the file was
    // accepted.
    for (const Case& c : cases) EXPECT_EQ(emus({{"E", c.json}}).size(), c.accepted ? 1u : 0u) << c.json;
}

TEST_F(ReaderTest, EmulatorFields) {
    // Long enough to show that a joined path is kept in full.
    std::string longName(200, 'n');
    // Holds every optional key at once, with an edge case in several: an empty "iconsel", a
    // fraction as a flag, empty parts in "extlist" and a launch entry without its "launch".
    std::vector<EmuItem> list = emus({{"FC", R"({"label":"FC","icon":"icon.png","iconsel":"",
        "launch":"/abs/run.sh","rompath":"../../Roms/FC","imgpath":")" +
                                                 longName + R"(",
        "gamelist":"gl.xml","background":"bg.png","themecolor":"00ff7F","effectsh":"fx.sh",
        "shortname":1,"hidebios":0.5,"extlist":"nes||fds|",
        "launchlist":[{"name":"one","launch":"a.sh"},{"name":"bad"},{"name":"two","launch":"/b.sh"}]})"}});
    // ASSERT rather than EXPECT, since the next line would index an empty list.
    ASSERT_EQ(list.size(), 1u);
    const EmuItem& emu = list[0];
    EXPECT_EQ(emu.icon, "/mnt/SDCARD/Emus/FC/icon.png");
    EXPECT_EQ(emu.iconsel, emu.icon);  // an empty iconsel falls back to the icon
    EXPECT_EQ(emu.iconsmall, "skin/ic-game.png");
    EXPECT_EQ(emu.iconlist, "skin/ic-game.png");
    EXPECT_EQ(emu.launch, "/abs/run.sh");
    // The path is joined as text only; the ".." parts are not resolved.
    EXPECT_EQ(emu.rompath, "/mnt/SDCARD/Emus/FC/../../Roms/FC");
    EXPECT_EQ(emu.imgpath, "/mnt/SDCARD/Emus/FC/" + longName);  // joined whole, no 127-byte cut
    EXPECT_EQ(emu.gamelist, "/mnt/SDCARD/Emus/FC/gl.xml");
    EXPECT_EQ(emu.background, "/mnt/SDCARD/Emus/FC/bg.png");
    EXPECT_EQ(emu.themecolor, "00ff7F");
    EXPECT_EQ(emu.effectsh, "/mnt/SDCARD/Emus/FC/fx.sh");
    EXPECT_EQ(emu.root, kRoot);
    EXPECT_EQ(emu.shortname, 1);
    // The fraction 0.5 ends up as 0, so a flag needs a number of at least 1 here to be seen as
    // set.
    EXPECT_EQ(emu.hidebios, 0);
    EXPECT_EQ(emu.show, 1);
    // Splitting "nes||fds|" drops the empty part in the middle and the one after the last bar.
    EXPECT_EQ(emu.extlist, (std::vector<std::string>{"nes", "fds"}));
    // Three entries were given. The one with a name alone is dropped and the other two keep their
    // order.
    ASSERT_EQ(emu.launchlist.size(), 2u);
    EXPECT_EQ(emu.launchlist[0].name, "one");
    EXPECT_EQ(emu.launchlist[0].launch, "/mnt/SDCARD/Emus/FC/a.sh");
    EXPECT_EQ(emu.launchlist[1].launch, "/b.sh");
}

// Values of the wrong type must act like absent keys instead of being converted: true and "1" set
// no flag, and 5 gives no extensions. The empty "gamelist" gets the file accepted and still leaves
// the field empty.
TEST_F(ReaderTest, EmulatorDefaultsAndStrictTypes) {
    // The record is copied out, since the list returned by emus() is gone at the end of the
    // statement.
    EmuItem emu = emus({{"E", R"({"label":"x","icon":"i","launch":"l","gamelist":"",
        "shortname":true,"hidebios":"1","themecolor":"#00ff7f","extlist":5,"iconsmall":7})"}})[0];
    EXPECT_EQ(emu.rompath, "");
    EXPECT_EQ(emu.imgpath, "");
    EXPECT_EQ(emu.gamelist, "");
    EXPECT_EQ(emu.shortname, 0);
    EXPECT_EQ(emu.hidebios, 0);
    EXPECT_EQ(emu.themecolor, "");
    EXPECT_TRUE(emu.extlist.empty());
    EXPECT_EQ(emu.iconsmall, "skin/ic-game.png");
    // Five digits, six characters with two that are not hex, and seven digits: each leaves the
    // colour empty.
    for (const char* colour : {"00ff7", "00ffzz", "00ff7f0"}) {
        EXPECT_EQ(emus({{"E", emuText("x", "/1", std::string(R"(,"themecolor":")") + colour + "\"")}})[0].themecolor,
                  "")
            << colour;
    }
}

// Labels are compared byte by byte, not by the rules of a language: "A" is 0x41, "a" is 0x61, and
// the accented letter begins with 0xC3 in UTF-8, so it comes after all the plain letters.
TEST_F(ReaderTest, EmulatorsSortByLabelBytes) {
    std::vector<EmuItem> list = emus({{"b1", emuText("beta", "/1")},
                                      {"A", emuText("Alpha", "/2")},
                                      {"a", emuText("alpha", "/3")},
                                      {"b2", emuText("beta", "/4")},
                                      {"u", emuText("\u00e9t\u00e9", "/5")}});
    EXPECT_EQ(labels(list), (std::vector<std::string>{"Alpha", "alpha", "beta", "beta", "\u00e9t\u00e9"}));
    EXPECT_EQ(list[2].launch, "/1");  // the second beta goes behind the first
    EXPECT_EQ(list[3].launch, "/4");
}

TEST_F(ReaderTest, LaterEmulatorWithTheSameLaunchReplacesTheFirst) {
    std::vector<EmuItem> list;
    // Absolute launch paths, so the folder and the root do not enter the comparison.
    readAll(list, handleEmuItemList, {{"FC", emuText("FC", "/same.sh")}, {"GB", emuText("GB", "/other.sh")}});
    testing::internal::CaptureStdout();
    // Only this second pass is captured. The new label sorts behind GB, which shows that the
    // replacement takes its own label's place and not the place of the record it removed.
    readAll(list, handleEmuItemList, {{"FC", emuText("ZFC", "/same.sh")}}, "/mnt/UDISK/Emus");
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(labels(list), (std::vector<std::string>{"GB", "ZFC"}));
    EXPECT_EQ(list[1].root, "/mnt/UDISK/Emus");
    EXPECT_NE(log.find("remove app /same.sh\n"), std::string::npos) << log;
}

TEST_F(ReaderTest, EmulatorsWithoutALaunchPathNeverReplaceEachOther) {
    // This part closes the object, so each text below supplies just the opening brace, the label
    // and the icon.
    const std::string onlyList = R"(,"launchlist":[{"name":"n","launch":"x"}],"gamelist":"g"})";
    std::vector<EmuItem> list =
        emus({{"A", R"({"label":"A","icon":"i")" + onlyList}, {"B", R"({"label":"B","icon":"i")" + onlyList}});
    EXPECT_EQ(labels(list), (std::vector<std::string>{"A", "B"}));
    // The launch path stays empty; it is not filled from the first entry of the launch list.
    EXPECT_EQ(list[0].launch, "");
}

TEST_F(ReaderTest, ShowFlagsComeFromTheFirstRecordOfTheLabel) {
    showConfList() = {{"FC", false}, {"FC", true}, {"GB", true}};
    // The records come back sorted as FC, GB, fc, because capitals have lower byte values, and the
    // indexes below follow that order.
    std::vector<EmuItem> list =
        emus({{"FC", emuText("FC", "/1")}, {"GB", emuText("GB", "/2")}, {"fc", emuText("fc", "/3")}});
    // FC has two records in the show list, and the first one hides it.
    EXPECT_EQ(list[0].show, 0);
    EXPECT_EQ(list[1].show, 1);
    // No record matches "fc", and a label without a record is shown.
    EXPECT_EQ(list[2].show, 1);  // labels match byte for byte
}

// The localised label is the one stored, sorted by and looked up in the show list. Alpha has no
// localised key and falls back to the plain one.
TEST_F(ReaderTest, LocalisedKeysWinInTheirLanguage) {
    setSystemLanguage("ch.lang");
    showConfList() = {{"Localised", false}};
    std::vector<EmuItem> list =
        emus({{"Z", emuText("Zed", "/1", R"(,"LABEL.CH.LANG":"Localised")")}, {"A", emuText("Alpha", "/2")}});
    EXPECT_EQ(labels(list), (std::vector<std::string>{"Alpha", "Localised"}));
    EXPECT_EQ(list[1].show, 0);
}

TEST_F(ReaderTest, AppFieldsAndReplacement) {
    std::vector<AppItem> apps;
    std::string longIcon(200, 'i');
    // The first app carries the edge cases: a long icon name, an empty "iconsel" and a "package"
    // that is a number.
    readAll(apps, handleAppItemList,
            {{"a", R"({"label":"A","icon":")" + longIcon + R"(","iconsel":"","launch":"go.sh",
                "description":"d","package":7,"themecolor":"ABCDEF","background":"b.png"})"},
             {"b", R"({"label":"B","icon":"i","launch":"/shared.sh"})"},
             {"c", R"({"label":"C","icon":"i"})"}},  // no launch: dropped
            "/mnt/SDCARD/Apps");
    // Read from another root, so that the label and the root both show which record survived.
    readAll(apps, handleAppItemList, {{"b", R"({"label":"B2","icon":"i","launch":"/shared.sh"})"}}, "/mnt/UDISK/Apps");
    // Three folders and one replacement give two records: the first app and B2.
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0].icon, "/mnt/SDCARD/Apps/a/" + longIcon);
    EXPECT_EQ(apps[0].iconsel, apps[0].icon);
    EXPECT_EQ(apps[0].launch, "/mnt/SDCARD/Apps/a/go.sh");
    EXPECT_EQ(apps[0].description, "d");
    // The number 7 is not turned into text; the field stays empty.
    EXPECT_EQ(apps[0].package, "");
    EXPECT_EQ(apps[0].themecolor, "ABCDEF");
    EXPECT_EQ(apps[0].background, "/mnt/SDCARD/Apps/a/b.png");
    EXPECT_EQ(apps[0].iconlist, "skin/ic-game.png");
    EXPECT_EQ(apps[1].label, "B2");  // the replacement moves to the end
    EXPECT_EQ(apps[1].root, "/mnt/UDISK/Apps");
}

TEST_F(ReaderTest, FindAppIdxMatchesTheStoredLaunchAsAPrefix) {
    std::vector<AppItem> apps(2);
    apps[0].launch = "/mnt/SDCARD/Apps/a/launch.sh";
    apps[1].launch = "/mnt/SDCARD/Apps/b/launch.sh";
    EXPECT_EQ(findAppIdx(apps, "/mnt/SDCARD/Apps/a/launch.sh"), 0);
    // Only the length of the stored path is compared, so the ".bak" at the end does not matter.
    EXPECT_EQ(findAppIdx(apps, "/mnt/SDCARD/Apps/b/launch.sh.bak"), 1);
    // Here the path ends before the stored one does, so the comparison fails at its terminator.
    EXPECT_EQ(findAppIdx(apps, "/mnt/SDCARD/Apps/a/launch"), -1);
    std::vector<AppItem> none;
    EXPECT_EQ(findAppIdx(none, "/x"), -1);
}

}  // namespace
