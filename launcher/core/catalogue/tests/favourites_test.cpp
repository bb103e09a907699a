// The favourites file: lines added, lines dropped by their rule, every
// other line kept byte for byte.
#include "favourites.h"
#include "devsim.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::string kMario = R"({"label":"Mario","launch":"/e.sh","type":23,"rompath":"/r/Mario.nes"})";
const std::string kMarioKart = R"({"label":"Mario Kart","launch":"/e.sh","type":23,"rompath":"/r/Mario Kart.sfc"})";
// Names the same ROM as kMario in other spacing and without a launch path, so the two match by
// parsed value but not as text.
const std::string kOddSpacing = "{ \"label\" : \"Odd\",  \"rompath\":\"/r/Mario.nes\" }";
// Cut off inside a string, so it does not parse; the tests expect it to survive changes to other
// lines.
const std::string kNotJson = "{\"label\":\"cut";

class FavouritesTest : public ::testing::Test {
protected:
    // Each test starts without a favourites file, with its folder in place and the change flag
    // down, because file and flag outlive a single test.
    void SetUp() override {
        devsim::removePath(kFavouritesFile);
        devsim::makeFolders("/mnt/SDCARD/Roms");
        gFavoriteChanged = false;
    }
    std::string file() { return devsim::readFile(kFavouritesFile); }
};

TEST_F(FavouritesTest, AddedLinesKeepTheirKeyOrder) {
    EmuItem emu;
    emu.label = "FC";
    emu.launch = "/mnt/SDCARD/Emus/FC/launch.sh";
    AppItem app;
    app.label = "Files";
    app.launch = "/usr/zorvik/apps/files/run.sh";
    app.description = "Browse \"files\"";
    ASSERT_EQ(addFavouriteLine(favouriteRomLine("Mario", emu, 23, "/r/Mario.nes", "/i/Mario.png")), 0);
    EXPECT_TRUE(gFavoriteChanged);
    ASSERT_EQ(addFavouriteLine(favouriteAppLine(app, 3)), 0);
    // The whole text is compared, which fixes key order and escaping. The emulator's label and the
    // app's description both end up under "sublabel", and the app line has no path keys.
    EXPECT_EQ(file(),
              "{\"label\":\"Mario\",\"launch\":\"/mnt/SDCARD/Emus/FC/launch.sh\",\"type\":23,\"rompath\":\"/r/"
              "Mario.nes\",\"imgpath\":\"/i/Mario.png\",\"sublabel\":\"FC\"}\n"
              "{\"label\":\"Files\",\"launch\":\"/usr/zorvik/apps/files/run.sh\",\"type\":3,\"sublabel\":\"Browse "
              "\\\"files\\\"\"}\n");
}

TEST_F(FavouritesTest, AddingKeepsEveryLineAndEndsAnOpenLastLine) {
    devsim::writeFile(kFavouritesFile, kNotJson + "\n\n" + kOddSpacing);  // no line end at the end
    ASSERT_EQ(addFavouriteLine(kMario), 0);
    // The open last line gets its "\n" before the new line is added; otherwise the two would run
    // together into one. The empty line in the middle stays too.
    EXPECT_EQ(file(), kNotJson + "\n\n" + kOddSpacing + "\n" + kMario + "\n");
}

TEST_F(FavouritesTest, DeletingAROMDropsOnlyItsOwnLines) {
    devsim::writeFile(kFavouritesFile, kMario + "\n" + kMarioKart + "\n" + kNotJson + "\n" + kOddSpacing + "\n");
    // The two are kMario and kOddSpacing. Mario Kart shares the start of the path and label but is
    // another ROM.
    EXPECT_EQ(dropFavouritesOfRom("/r/Mario.nes"), 2);
    EXPECT_EQ(file(), kMarioKart + "\n" + kNotJson + "\n");
    EXPECT_TRUE(gFavoriteChanged);

    // Lowered again so that the check below shows that a call dropping nothing leaves it down.
    gFavoriteChanged = false;
    std::string before = file();
    EXPECT_EQ(dropFavouritesOfRom("/r/Mario"), 0);  // a prefix of a path is not the path
    EXPECT_EQ(file(), before);
    EXPECT_FALSE(gFavoriteChanged);
    devsim::removePath(kFavouritesFile);
    EXPECT_EQ(dropFavouritesOfRom("/r/Mario Kart.sfc"), 0);
    EXPECT_FALSE(devsim::fileExists(kFavouritesFile));  // nothing to drop writes nothing
}

TEST_F(FavouritesTest, PagesDropTheLinesOfTheirRemovedRows) {
    devsim::writeFile(kFavouritesFile, kMario + "\n" + kNotJson + "\n" + kMarioKart + "\n");
    std::vector<std::string> lines;
    ASSERT_EQ(readFavouriteLines(lines), 0);
    // Lines that do not parse are returned as well, so they count in the indices given to
    // dropFavouriteLines.
    EXPECT_EQ(lines, (std::vector<std::string>{kMario, kNotJson, kMarioKart}));
    ASSERT_EQ(dropFavouriteLines({0}), 0);
    EXPECT_EQ(file(), kNotJson + "\n" + kMarioKart + "\n");
    // Indices refer to the file as it is now: after the first drop, 0 is kNotJson and 1 is
    // kMarioKart.
    ASSERT_EQ(dropFavouriteLines({0, 1}), 0);
    EXPECT_TRUE(devsim::fileExists(kFavouritesFile));  // the last one removed leaves an empty file
    EXPECT_EQ(file(), "");
}

TEST_F(FavouritesTest, IsFavouriteComparesParsedStringsExactly) {
    // In this raw string the backslashes are JSON escapes; the parsed values hold plain quotes and
    // a single backslash.
    const std::string quoted = R"({"label":"Say \"hi\"","rompath":"/r/back\\slash.nes"})";
    devsim::writeFile(kFavouritesFile, kNotJson + "\n" + kMario + "\n" + quoted + "\n");
    FILE* file = fopen(kFavouritesFile, "r");
    ASSERT_NE(file, nullptr);
    struct Case {
        const char* text;
        bool found;
    };
    // "23" is not found because the type is a number, not a string, and "cut" because its line
    // does not parse.
    const Case cases[] = {
        {"/r/Mario.nes", true},
        {"/r/Mario.ne", false},
        {"Mario", true},  // any string value
        {"Say \"hi\"", true},
        {"/r/back\\slash.nes", true},
        {"/r/back\\\\slash.nes", false},  // the escaped form is not the value
        {"23", false},
        {"cut", false},
    };
    // The cases share one open file, so isFavourite has to search from the start on each call:
    // "Mario" must be found after the miss before it has gone through all lines.
    for (const Case& c : cases) EXPECT_EQ(isFavourite(file, c.text), c.found) << c.text;
    fclose(file);
    EXPECT_FALSE(isFavourite(nullptr, "Mario"));
}

TEST_F(FavouritesTest, ClearingDeletesTheFile) {
    // Unlike clearRecentList, which returns 0 when there is no file to delete.
    EXPECT_EQ(clearFavourites(), -1);  // no file: nothing changes
    EXPECT_FALSE(gFavoriteChanged);
    devsim::writeFile(kFavouritesFile, kMario + "\n");
    EXPECT_EQ(clearFavourites(), 0);
    EXPECT_TRUE(gFavoriteChanged);
    EXPECT_FALSE(devsim::fileExists(kFavouritesFile));
}

}  // namespace
