// The recent list's rules and its file.
#include "recent_list.h"
#include "devsim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives an entry as label|ROM path|type, the three fields that decide whether two entries are the
// same game. An app shows an empty middle, as in "App||3"; launch and imgpath need checks of their
// own.
std::vector<std::string> describe(const std::list<RecentItem>& list) {
    std::vector<std::string> out;
    for (const RecentItem& item : list)
        out.push_back(item.label + "|" + item.rompath + "|" + std::to_string(item.type));
    return out;
}

// The list is a global, so it is emptied before each test and again afterwards, leaving nothing
// for other suites in the same process.
class RecentListTest : public ::testing::Test {
protected:
    void SetUp() override {
        gRecentList.clear();
        devsim::removePath(kRecentListFile);
        devsim::makeFolders("/mnt/SDCARD/Roms");
    }
    void TearDown() override { gRecentList.clear(); }
};

TEST_F(RecentListTest, LaunchesGoFirstAndReplaceTheSameGame) {
    add2RecentList(&gRecentList, "Mario", "/e.sh", "/r/mario.nes", "", 23, true);
    add2RecentList(&gRecentList, "Zelda", "/e.sh", "/r/zelda.nes", "", 23, true);
    add2RecentList(&gRecentList, "Mario", "/other.sh", "/r/mario.nes", "/i.png", 23, true);  // same game
    // An empty launch is accepted; only a null one is refused. The different type makes this a
    // separate entry beside the one of type 23.
    add2RecentList(&gRecentList, "Mario", "", "/r/mario.nes", "", 7, true);                  // another type
    add2RecentList(&gRecentList, "App", "/a.sh", nullptr, nullptr, 3, true);
    add2RecentList(&gRecentList, "App", "/a.sh", nullptr, nullptr, 3, true);  // apps are never taken for copies
    EXPECT_EQ(describe(gRecentList), (std::vector<std::string>{"App||3", "App||3", "Mario|/r/mario.nes|7",
                                                               "Mario|/r/mario.nes|23", "Zelda|/r/zelda.nes|23"}));
    EXPECT_EQ(gRecentList.begin()->imgpath, "");
    // Position 3 is the Mario entry of type 23. Its launch path shows that the newer launch
    // replaced the entry instead of just moving the old one to the front.
    EXPECT_EQ(std::next(gRecentList.begin(), 3)->launch, "/other.sh");
    EXPECT_EQ(add2RecentList(&gRecentList, nullptr, "/a.sh", nullptr, nullptr, 3, true), -1);
    EXPECT_EQ(add2RecentList(&gRecentList, "x", nullptr, nullptr, nullptr, 3, true), -1);
    // Six accepted calls, one of which replaced an entry, leave five; the two refused ones add
    // nothing.
    EXPECT_EQ(gRecentList.size(), 5u);
}

TEST_F(RecentListTest, NeverMoreThanTwentyAndTheOldestGoes) {
    for (int i = 0; i < 25; ++i) {
        std::string name = "g" + std::to_string(i);
        add2RecentList(&gRecentList, name.c_str(), "/e.sh", ("/r/" + name).c_str(), "", 23, true);
        // Checked after each launch, so the limit holds all along and not just at the end.
        EXPECT_LE(gRecentList.size(), kRecentListMax);
    }
    EXPECT_EQ(gRecentList.size(), 20u);
    EXPECT_EQ(gRecentList.front().label, "g24");
    // Of g0 to g24 the five oldest, g0 to g4, are gone.
    EXPECT_EQ(gRecentList.back().label, "g5");
}

TEST_F(RecentListTest, ReadingKeepsTheTwentyNewestLines) {
    std::string text;
    // In the file the first line is the newest, so here g0 is newer than g24, the reverse of the
    // launch test above.
    for (int i = 0; i < 25; ++i) {
        text += R"({"label":"g)" + std::to_string(i) + R"(","rompath":"/r/g)" + std::to_string(i) +
                R"(","launch":"/e.sh","type":23})"
                "\n";
    }
    // An older copy of a newer entry leaves the newer one in its place.
    text.insert(0, R"({"label":"g3","rompath":"/r/g3","launch":"/e.sh","type":23})"
                   "\n");
    devsim::writeFile(kRecentListFile, text);
    readRecentList();
    // 26 lines are read: g3, g0, g1 and g2 go in, the second g3 is left out as a copy, and g4 to
    // g19 fill the list to 20. The rest no longer fits.
    ASSERT_EQ(gRecentList.size(), 20u);
    EXPECT_EQ(gRecentList.front().label, "g3");
    EXPECT_EQ(std::next(gRecentList.begin())->label, "g0");
    EXPECT_EQ(gRecentList.back().label, "g19");
}

TEST_F(RecentListTest, EachLineIsReadOnItsOwn) {
    // The text opens with a UTF-8 byte order mark and spaces, which must not cost the first entry.
    // The last line has no "\n" and still counts.
    devsim::writeFile(
        kRecentListFile,
        "\xEF\xBB\xBF  {\"label\":\"A\",\"rompath\":\"/r/a\",\"imgpath\":\"/i/a\",\"launch\":\"/e\",\"type\":23}\n"
        "{\"label\":\"B\",\"launch\":\"/e\"}\n"  // no type: 0, no ROM path after a line with one
        "{\"label\":\"C\"}\n"                    // no launch: dropped
        "{\"label\":7,\"launch\":\"/e\"}\n"      // numeric label: dropped
        "not json\n"
        "{\"LABEL\":\"D\",\"Launch\":\"/d\",\"type\":\"3\"}");  // case ignored, a string type reads 0
    readRecentList();
    // Three of the six lines survive, in file order; a bad line does not stop the ones after it.
    EXPECT_EQ(describe(gRecentList), (std::vector<std::string>{"A|/r/a|23", "B||0", "D||0"}));
    EXPECT_EQ(gRecentList.front().imgpath, "/i/a");
}

TEST_F(RecentListTest, SavedLinesHoldTheKeysInOrderAndOnlyPathsThatExist) {
    add2RecentList(&gRecentList, "App \"one\"", "/a.sh", nullptr, nullptr, 3, true);
    add2RecentList(&gRecentList, "Mario", "/e.sh", "/r/mario.nes", "/i/mario.png", 23, true);
    ASSERT_EQ(saveRecentList(), 0);
    // Mario was started last and so is written first. The app has neither path, so both keys are
    // missing from its line instead of being empty.
    EXPECT_EQ(devsim::readFile(kRecentListFile),
              "{\"label\":\"Mario\",\"rompath\":\"/r/mario.nes\",\"imgpath\":\"/i/mario.png\",\"launch\":\"/e.sh\","
              "\"type\":23}\n"
              "{\"label\":\"App \\\"one\\\"\",\"launch\":\"/a.sh\",\"type\":3}\n");
    // readRecentList appends, so the list is emptied first to show what comes from the file alone.
    gRecentList.clear();
    readRecentList();
    EXPECT_EQ(describe(gRecentList), (std::vector<std::string>{"Mario|/r/mario.nes|23", "App \"one\"||3"}));
}

TEST_F(RecentListTest, ClearAndRemoveAROM) {
    add2RecentList(&gRecentList, "A", "/e", "/r/a", "", 23, true);
    add2RecentList(&gRecentList, "A", "/e", "/r/a", "", 7, true);
    add2RecentList(&gRecentList, "B", "/e", "/r/b", "", 23, true);
    // The list is B, A of type 7, A of type 23. One call removes the first match, type 7, and
    // leaves the other entry of the same ROM.
    removeRecentRom("/r/a");
    EXPECT_EQ(describe(gRecentList), (std::vector<std::string>{"B|/r/b|23", "A|/r/a|23"}));
    saveRecentList();
    EXPECT_EQ(clearRecentList(), 0);
    EXPECT_TRUE(gRecentList.empty());
    EXPECT_FALSE(devsim::fileExists(kRecentListFile));
    // The file is already gone, so unlink fails with ENOENT, which counts as success.
    EXPECT_EQ(clearRecentList(), 0);  // nothing to delete is no failure
}

}  // namespace
