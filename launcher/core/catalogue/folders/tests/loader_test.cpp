// The whole catalogue read from fixture cards in the simulated device.
#include "app_items.h"
#include "catalogue_lists.h"
#include "catalogue_loader.h"
#include "devsim.h"
#include "recent_list.h"
#include "show_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Paths removed before each test. The card and the external disk go as a whole, the UDISK folders
// one by one.
const char* const kRoots[] = {"/usr/zorvik/apps", "/mnt/SDCARD",      "/mnt/UDISK/Emus",
                              "/mnt/UDISK/Apps",  "/mnt/UDISK/Ports", "/mnt/exUDISK"};

// The arguments are pasted into the JSON unescaped, so they must hold no quote or backslash.
// Giving both "rompath" and "imgpath" meets the ROM rule without a "gamelist".
std::string emuConfig(const std::string& label, const std::string& launch) {
    return R"({"label":")" + label + R"(","icon":"i.png","launch":")" + launch +
           R"(","rompath":"roms","imgpath":"imgs"})";
}

// Just the three keys an app must have, so a test sees the defaults for everything else.
std::string appConfig(const std::string& label, const std::string& launch) {
    return R"({"label":")" + label + R"(","icon":"i.png","launch":")" + launch + R"("})";
}

void addFolder(const std::string& root, const std::string& entry, const std::string& config) {
    devsim::writeFile(root + "/" + entry + "/config.json", config);
}

// Marks hidden records in the text, so a single comparison checks order, labels and show flags
// together.
template <typename Item>
std::vector<std::string> labelsOf(const std::vector<Item>& list) {
    std::vector<std::string> out;
    for (const Item& item : list) out.push_back(item.label + (item.show ? "" : " (hidden)"));
    return out;
}

// The catalogue lists are globals shared by the whole test program, so they are emptied before and
// after each test. The simulated files are removed only before a test.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        clearEmusApps();
        for (const char* root : kRoots) devsim::removePath(root);
        // The card was just removed with its contents; this puts back an empty one, so that a test
        // starts with a card but no catalogue folders on it.
        devsim::makeFolders("/mnt/SDCARD");
    }
    void TearDown() override { clearEmusApps(); }

    // Returns what the load printed to stdout, which is where the tests look for the log lines.
    // Files written after this call have no effect on the lists.
    std::string load() {
        testing::internal::CaptureStdout();
        loadEmusApps();
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(LoaderTest, EveryRootInItsOrderWithTheLaterRootWinning) {
    // The launch path is absolute and so is not joined to the folder. That lets a record in
    // another root collide with this one.
    addFolder("/usr/zorvik/apps", "files", appConfig("Files", "/usr/zorvik/apps/files/run.sh"));
    addFolder("/mnt/SDCARD/Apps", "files", appConfig("Files (card)", "/usr/zorvik/apps/files/run.sh"));
    addFolder("/mnt/UDISK/Apps", "music", appConfig("Music", "run.sh"));
    addFolder("/mnt/exUDISK/Apps", "video", appConfig("Video", "run.sh"));
    // The same absolute launch script: the disk read later replaces the card's.
    addFolder("/mnt/SDCARD/Emus", "FC", emuConfig("FC", "/mnt/shared/fc.sh"));
    // The label differs from the card's on purpose: the survivor can be told by its name, and the
    // match is shown to rest on the launch path alone.
    addFolder("/mnt/UDISK/Emus", "FC", emuConfig("NES", "/mnt/shared/fc.sh"));
    // Relative launch scripts resolve apart, so both stay.
    addFolder("/mnt/SDCARD/Emus", "GB", emuConfig("GB", "gb.sh"));
    // Joined to its own root this becomes /mnt/exUDISK/Emus/GB/gb.sh, which is not the card's
    // path.
    addFolder("/mnt/exUDISK/Emus", "GB", emuConfig("GB", "gb.sh"));
    addFolder("/mnt/SDCARD/Best", "top", emuConfig("Top", "t.sh"));
    addFolder("/mnt/exUDISK/Best", "more", emuConfig("More", "m.sh"));
    addFolder("/mnt/SDCARD/Ports", "doom", appConfig("Doom", "doom.sh"));
    addFolder("/mnt/exUDISK/Ports", "quake", appConfig("Quake", "quake.sh"));
    addFolder("/mnt/UDISK/Ports", "none", appConfig("Never", "n.sh"));  // no UDISK root for ports
    addFolder("/mnt/UDISK/Best", "none", emuConfig("Never", "n.sh"));
    devsim::writeFile("/mnt/SDCARD/Roms/recentlist.json", R"({"label":"Last","launch":"/l.sh","type":3})"
                                                          "\n");

    std::string log = load();
    // Apps stay in reading order: the card's record removed the built-in one and was appended,
    // then the two disks followed.
    EXPECT_EQ(labelsOf(gAppList), (std::vector<std::string>{"Files (card)", "Music", "Video"}));
    // Emulators are sorted by label, so NES moves behind both GB records although it was read
    // before the second. The equal labels keep the reading order, card first, as the launch paths
    // below confirm.
    EXPECT_EQ(labelsOf(gEmuList), (std::vector<std::string>{"GB", "GB", "NES"}));
    EXPECT_EQ(gEmuList[0].launch, "/mnt/SDCARD/Emus/GB/gb.sh");
    EXPECT_EQ(gEmuList[1].launch, "/mnt/exUDISK/Emus/GB/gb.sh");
    EXPECT_EQ(gEmuList[2].root, "/mnt/UDISK/Emus");
    EXPECT_EQ(labelsOf(gBestEmuList), (std::vector<std::string>{"More", "Top"}));
    EXPECT_EQ(labelsOf(gPortList), (std::vector<std::string>{"Doom", "Quake"}));
    ASSERT_EQ(gRecentList.size(), 1u);
    EXPECT_EQ(gRecentList.front().label, "Last");
    // The lists show only the survivor; the log shows that the earlier record was really added and
    // then removed.
    EXPECT_NE(log.find("remove app /mnt/shared/fc.sh\n"), std::string::npos);
    EXPECT_NE(log.find("remove app /usr/zorvik/apps/files/run.sh\n"), std::string::npos);

    clearEmusApps();
    EXPECT_TRUE(gAppList.empty() && gEmuList.empty() && gBestEmuList.empty() && gPortList.empty());
    EXPECT_TRUE(gRecentList.empty());
}

// Each bad entry drops out at a different step: the name, the stat, the read, the parse or the
// reader's own rule. FC must survive whichever order the directory gives them in.
TEST_F(LoaderTest, EntriesThatAreNotRecordsArePassedOver) {
    addFolder("/mnt/SDCARD/Emus", "FC", emuConfig("FC", "fc.sh"));
    addFolder("/mnt/SDCARD/Emus", ".cache", emuConfig("Hidden", "h.sh"));
    addFolder("/mnt/SDCARD/Emus", "broken", "{\"label\": ");
    addFolder("/mnt/SDCARD/Emus", "empty", "");
    // 131072 spaces are 128 KiB; the log line expected below is the one for a file that opens but
    // is not read.
    addFolder("/mnt/SDCARD/Emus", "huge", std::string(131072, ' '));
    // Valid JSON that reaches the reader and is refused there for want of an icon, even though its
    // empty-path rules are met by "gamelist" and "launch".
    addFolder("/mnt/SDCARD/Emus", "noicon", R"({"label":"x","launch":"l","gamelist":"g"})");
    devsim::writeFile("/mnt/SDCARD/Emus/notes.txt", "a plain file");

    std::string log = load();
    EXPECT_EQ(labelsOf(gEmuList), (std::vector<std::string>{"FC"}));
    EXPECT_NE(log.find("stat /mnt/SDCARD/Emus/notes.txt/config.json fail\n"), std::string::npos);
    EXPECT_NE(log.find("load /mnt/SDCARD/Emus/empty/config.json fail\n"), std::string::npos);
    EXPECT_NE(log.find("load /mnt/SDCARD/Emus/huge/config.json fail\n"), std::string::npos);
    EXPECT_EQ(log.find("broken/config.json fail"), std::string::npos);  // not JSON: skipped silently
    // The dot entry is skipped before any path is built, so not even a parse line names it.
    EXPECT_EQ(log.find(".cache"), std::string::npos);
}

TEST_F(LoaderTest, AMissingRootCostsTwoLogLines) {
    std::string log = load();
    // The first line comes from loading show.json, the second is printed before the folder is
    // opened. Searching for both as one string proves that nothing is logged between them.
    EXPECT_NE(log.find("open /mnt/exUDISK/Emus/show.json fail\nopen /mnt/exUDISK/Emus\n"), std::string::npos) << log;
    EXPECT_TRUE(gEmuList.empty());
}

// Covers the show flags across roots: the first record of a label counts, a "show" that is not a
// number does not hide, and flags from one root must not reach the next.
TEST_F(LoaderTest, EachRootTakesItsOwnShowJson) {
    addFolder("/mnt/SDCARD/Emus", "GB", emuConfig("GB", "gb.sh"));
    addFolder("/mnt/SDCARD/Emus", "FC", emuConfig("FC", "fc.sh"));
    devsim::writeFile("/mnt/SDCARD/Emus/show.json",
                      R"([{"label":"GB","show":0},{"label":"GB","show":1},{"label":"FC","show":true}])");
    // Same label as the card's hidden GB but another launch path, so both records stay and their
    // flags can be compared.
    addFolder("/mnt/exUDISK/Emus", "GB", emuConfig("GB", "gb.sh"));  // no show.json of its own
    addFolder("/mnt/SDCARD/Apps", "a", appConfig("A", "a.sh"));
    // The closing bracket is missing, so the text does not parse and A stays visible.
    devsim::writeFile("/mnt/SDCARD/Apps/show.json", R"([{"label":"A","show":0})");  // cut: counts as missing

    load();
    // FC sorts first. The card's GB is hidden by the first of its two records; the external disk's
    // GB is shown, which it would not be if the card's flags were still in force.
    EXPECT_EQ(labelsOf(gEmuList), (std::vector<std::string>{"FC", "GB (hidden)", "GB"}));
    EXPECT_EQ(labelsOf(gAppList), (std::vector<std::string>{"A"}));
}

TEST_F(LoaderTest, AppFolderReadOnItsOwn) {
    addFolder("/mnt/UDISK/Apps", "a", appConfig("A", "a.sh"));
    devsim::writeFile("/mnt/UDISK/Apps/show.json", R"([{"label":"A","show":0}])");
    // A record already in the list, with an empty launch path that the new app's path can't match,
    // so it must remain in front.
    std::vector<AppItem> apps(1);
    apps[0].label = "kept";
    EXPECT_EQ(loadAppListFromDir(apps, "/mnt/UDISK/Apps"), 0);
    EXPECT_EQ(labelsOf(apps), (std::vector<std::string>{"kept", "A (hidden)"}));
    // A folder that can't be opened also returns 0, so the result doesn't tell an empty read from
    // a missing folder; the size check shows that nothing was added or lost.
    EXPECT_EQ(loadAppListFromDir(apps, "/mnt/UDISK/none"), 0);
    EXPECT_EQ(apps.size(), 2u);
}

}  // namespace
