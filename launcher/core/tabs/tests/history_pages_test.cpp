// The favourites and recent pages: which entries become rows, repeats by
// identity, and the favourites lines that the page drops while every other
// line stays byte for byte.
#include "history_pages.h"
#include "app_action.h"
#include "catalogue_lists.h"
#include "devsim.h"
#include "emu_action.h"
#include "favourites.h"
#include "recent_list.h"
#include "text_menu.h"
#include "theme_fixture.h"
#include "window_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kLaunch = "/mnt/SDCARD/Emus/FC/launch.sh";

// One favourites line as JSON; a null type leaves the key out altogether. The text is compared
// byte for byte with the file later, so spacing and key order count.
std::string rom(const std::string& label, const std::string& path, const char* type = "23") {
    std::string typeKey = type ? std::string(R"(,"type":)") + type : "";
    return R"({"label":")" + label + R"(","launch":")" + kLaunch + R"(")" + typeKey + R"(,"rompath":")" + path +
           R"(","sublabel":"FC"})";
}

std::vector<std::string> rowsOf(TextMenu* page) {
    std::vector<std::string> rows;
    // A null page gives no rows, which lets a case expect {} when no page is created.
    for (int i = 0; page && i < page->getListNum(); ++i)
        rows.push_back(static_cast<TextMenuItem*>(page->getItemByIndex(i))->getLabel());
    return rows;
}

// Each test starts from a small known catalogue and no favourites file: one emulator under Emus,
// one under Best and one port. An entry can become a row only if its launch path belongs to one of
// these.
class HistoryPages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(uitest::startThemedScreen("/tmp/historypages")); }
    void SetUp() override {
        gEmuList.clear();
        gBestEmuList.clear();
        gAppList.clear();
        gPortList.clear();
        gRecentList.clear();
        EmuItem fc;
        fc.label = "FC";
        // The same path that rom() writes, so its lines find this emulator.
        fc.launch = kLaunch;
        gEmuList.push_back(fc);
        EmuItem best;
        best.label = "Best";
        best.launch = "/mnt/SDCARD/Best/GBA/launch.sh";
        gBestEmuList.push_back(best);
        AppItem port;
        port.label = "Doom";
        port.launch = "/mnt/SDCARD/Ports/Doom/launch.sh";
        gPortList.push_back(port);
        devsim::removePath(kFavouritesFile);
    }
    // The recent list is global and would otherwise carry over into whatever runs next.
    void TearDown() override { gRecentList.clear(); }
};

TEST_F(HistoryPages, FavouriteLinesToRows) {
    // A label of 9000 characters shows that a line is read and kept whole, however long.
    const std::string longLine = rom(std::string(9000, 'x'), "/r/long.nes");
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> rows;
        // Left empty when the file must stay unchanged; the check below then compares with the
        // input lines.
        std::vector<std::string> after;  // the file afterwards
    } cases[] = {
        // The same game under two labels: one row, the repeated line goes, the broken one stays.
        {{rom("Hero", "/r/hero.nes"), "broken", rom("Hero again", "/r/hero.nes")},
         {"Hero"},
         {rom("Hero", "/r/hero.nes"), "broken"}},
        // Two games of one title: both rows.
        {{rom("Hero", "/r/hero.nes"), rom("Hero", "/r/hero2.nes")}, {"Hero", "Hero"}, {}},
        // No type is type 0, whatever the line before said.
        {{rom("Hero", "/r/hero.nes"), rom("Tail", "/r/tail.nes", nullptr)}, {"Hero"}, {}},
        {{longLine}, {std::string(9000, 'x')}, {}},
        {{R"({"label":"Doom","launch":"/mnt/SDCARD/Ports/Doom/launch.sh","type":47})"}, {"Doom"}, {}},
        // An emulator gone from the Emus folders but in the Best ones.
        {{R"({"label":"Star","launch":"/mnt/SDCARD/Best/GBA/launch.sh","type":23,"rompath":"/r/s.gba"})"},
         {"Star"},
         {}},
        {{R"({"label":"Lost","launch":"/mnt/SDCARD/Emus/GONE/launch.sh","type":23,"rompath":"/r/l.gba"})"}, {}, {}},
    };
    // Creating the page may itself rewrite the file, as with the repeated game, so the lines are
    // read again afterwards. Failure messages show 60 characters of the first line to name the
    // case without printing the long label.
    for (const Case& c : cases) {
        std::string text;
        for (const std::string& line : c.lines) text += line + "\n";
        devsim::writeFile(kFavouritesFile, text);
        TextMenu* page = create_favourite_menu();
        EXPECT_EQ(rowsOf(page), c.rows) << c.lines[0].substr(0, 60);
        std::vector<std::string> after;
        readFavouriteLines(after);
        EXPECT_EQ(after, c.after.empty() ? c.lines : c.after) << c.lines[0].substr(0, 60);
        delete page;
    }
    devsim::removePath(kFavouritesFile);
    EXPECT_EQ(create_favourite_menu(), nullptr);
}

TEST_F(HistoryPages, RemovedRowsDropOnlyTheirLines) {
    const std::vector<std::string> lines = {rom("A", "/r/a.nes"), "kept as it is", rom("B", "/r/b.nes"),
                                            rom("C", "/r/c.nes")};
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    devsim::writeFile(kFavouritesFile, text);
    TextMenu* page = create_favourite_menu();
    ASSERT_EQ(rowsOf(page), (std::vector<std::string>{"A", "B", "C"}));
    static_cast<TextMenuItem*>(page->getItemByIndex(0))->removed = true;
    static_cast<TextMenuItem*>(page->getItemByIndex(2))->removed = true;
    // Returns how many rows went, and takes them off the page as well as out of the file.
    EXPECT_EQ(dropRemovedFavourites(page), 2);
    EXPECT_EQ(rowsOf(page), (std::vector<std::string>{"B"}));
    EXPECT_EQ(devsim::readFile(kFavouritesFile), lines[1] + "\n" + lines[2] + "\n");
    delete page;
}

TEST_F(HistoryPages, RecentEntriesToRows) {
    // An empty recent list gives no page at all, not an empty one.
    EXPECT_EQ(create_recentlist_menu(), nullptr);
    // Makes Hero a favourite, so that its recent row must carry the mark while Found must not.
    devsim::writeFile(kFavouritesFile, rom("Hero", "/r/hero.nes") + "\n");
    // Five entries give three rows: the second Hero has the same launch and ROM path as the first,
    // and 99 is not a type the page accepts. Doom is matched to its port although its launch line
    // has an argument after the path.
    gRecentList = {
        {"Hero", kLaunch, "/r/hero.nes", "", MENU_EMU_ROMS},
        {"Found", kLaunch, "/r/found.nes", "", MENU_SEARCH_EMU},  // a search window's type: as 23
        {"Hero", kLaunch, "/r/hero.nes", "", MENU_EMU_ROMS},      // a repeat
        {"Doom", "/mnt/SDCARD/Ports/Doom/launch.sh --x", "", "", MENU_PORTS},
        {"Old", kLaunch, "/r/old.nes", "", 99},
    };
    TextMenu* page = create_recentlist_menu();
    ASSERT_EQ(rowsOf(page), (std::vector<std::string>{"Hero", "Found", "Doom"}));
    EXPECT_TRUE(static_cast<TextMenuItem*>(page->getItemByIndex(0))->favourite);
    EXPECT_FALSE(static_cast<TextMenuItem*>(page->getItemByIndex(1))->favourite);
    // A port starts through the app action, not the emulator one.
    EXPECT_NE(dynamic_cast<AppAction*>(static_cast<TextMenuItem*>(page->getItemByIndex(2))->theaction), nullptr);
    delete page;
}

}  // namespace
