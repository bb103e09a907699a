// show.json written and read back.
#include "show_config.h"
#include "devsim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kFolder[] = "/mnt/SDCARD/Emus";

TEST(ShowConfig, SavedFormattedAndReadBack) {
    devsim::makeFolders(kFolder);
    // The quotes in the second label must be escaped on writing and restored on reading.
    std::vector<ShowConf> confs = {{"FC", true}, {"Game \"Boy\"", false}};
    ASSERT_EQ(saveShowConf(kFolder, kShowConfFile, confs), 0);
    EXPECT_EQ(devsim::readFile("/mnt/SDCARD/Emus/show.json"),
              "[{\n\t\t\"label\":\t\"FC\",\n\t\t\"show\":\t1\n\t}, {\n\t\t\"label\":\t\"Game \\\"Boy\\\"\",\n"
              "\t\t\"show\":\t0\n\t}]");
    // The stale entry shows that loading replaces the list: appending would give three entries,
    // not two.
    std::vector<ShowConf> read = {{"stale", true}};
    loadShowConf(kFolder, kShowConfFile, read);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].label, "Game \"Boy\"");
    EXPECT_FALSE(read[1].show);

    // An empty list leaves the file as it was; a missing file empties the list.
    EXPECT_EQ(saveShowConf(kFolder, kShowConfFile, {}), 0);
    EXPECT_TRUE(devsim::fileExists("/mnt/SDCARD/Emus/show.json"));
    // Two entries are still in read here, so the missing file must clear them.
    loadShowConf("/mnt/SDCARD/none", kShowConfFile, read);
    EXPECT_TRUE(read.empty());
}

TEST(ShowConfig, ElementsWithoutALabelStringAndAShowNumberAreSkipped) {
    // Two of the five elements survive. B's show is a boolean, the third label is a number and "C"
    // is no object, so these are dropped. A's 2 counts as shown, and D is found although its keys
    // are in capitals.
    devsim::writeFile(
        "/mnt/SDCARD/Apps/show.json",
        R"([{"label":"A","show":2},{"label":"B","show":true},{"label":3,"show":0},"C",{"LABEL":"D","SHOW":0}])");
    std::vector<ShowConf> read;
    loadShowConf("/mnt/SDCARD/Apps", kShowConfFile, read);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].label, "A");
    EXPECT_TRUE(read[0].show);
    EXPECT_EQ(read[1].label, "D");
    EXPECT_FALSE(read[1].show);
}

}  // namespace
