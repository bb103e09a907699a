// The favourites and recent entries of the context pop-ups, on real rows
// and lists.
#include "favourite_actions.h"
#include "app_action.h"
#include "devsim.h"
#include "emu_action.h"
#include "favourites.h"
#include "list_rows.h"
#include "recent_list.h"
#include "text_menu.h"
#include "theme_fixture.h"
#include "ui_test_support.h"
#include "window_types.h"
#include "zorvik_event.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test starts with no favourites file and both change flags down, so a flag found up
// afterwards was raised by the action under test.
class FavouriteActions : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startSolidTheme("/tmp/favactions", {{"skin/bg.png", 1280, 720, 0xFF000000}}));
    }
    void SetUp() override {
        devsim::removePath(kFavouritesFile);
        devsim::makeFolders("/mnt/SDCARD/Roms");
        gFavoriteChanged = false;
        gRecentListChanged = false;
        emu.label = "FC";
        emu.launch = "/mnt/SDCARD/Emus/FC/launch.sh";
    }
    std::string file() { return devsim::readFile(kFavouritesFile); }
    EmuItem emu;
};

TEST_F(FavouriteActions, AddingARomOrAnAppStarsTheRow) {
    // The action's name is "Hero" while the row shows "Hero (shown title)". The two differ on
    // purpose: the file expected below has the shown title as its label, so the row and not the
    // action supplies it.
    EmuAction rom(&emu, "Hero", "/mnt/SDCARD/Roms/FC/Hero.nes", "/i/Hero.png", MENU_EMU_ROMS, true, 0, -1);
    TextMenuItem romRow("Hero (shown title)", &rom, false);
    EXPECT_EQ(AddFavoriteAction(rom.mWinType, &romRow).dowork(nullptr), EVENT_CLOSE_WINDOW);
    EXPECT_TRUE(romRow.favourite);
    // Adding a favourite raises the recent list's flag as well, although no recent entry was
    // touched.
    EXPECT_TRUE(gFavoriteChanged && gRecentListChanged);

    AppItem app;
    app.label = "Files";
    app.launch = "/usr/zorvik/apps/files/run.sh";
    app.description = "Browse";
    AppAction appAction(MENU_APPS, &app, false);
    TextMenuItem appRow("Files", &appAction, false);
    EXPECT_EQ(AddFavoriteAction(MENU_APPS, &appRow).dowork(nullptr), EVENT_CLOSE_WINDOW);
    // The file holds one JSON object per line, in the order of adding. A ROM is stored with its
    // emulator's script as launch and the emulator's label as sublabel; an app has its description
    // there, and no rompath or imgpath key at all.
    EXPECT_EQ(
        file(),
        "{\"label\":\"Hero (shown title)\",\"launch\":\"/mnt/SDCARD/Emus/FC/launch.sh\",\"type\":23,"
        "\"rompath\":\"/mnt/SDCARD/Roms/FC/Hero.nes\",\"imgpath\":\"/i/Hero.png\",\"sublabel\":\"FC\"}\n"
        "{\"label\":\"Files\",\"launch\":\"/usr/zorvik/apps/files/run.sh\",\"type\":3,\"sublabel\":\"Browse\"}\n");
}

TEST_F(FavouriteActions, RowsThatCannotBeFavouritesChangeNothing) {
    EmuAction rom(&emu, "Hero", "/r/Hero.nes", "", MENU_EMU_ROMS, true, 0, -1);
    EmuAction noEmu(nullptr, "Hero", "/r/Hero.nes", "", MENU_EMU_ROMS, true, 0, -1);
    TextMenuItem romRow("Hero", &rom, false);
    TextMenuItem noEmuRow("Hero", &noEmu, false);
    TextMenuItem bare("Hero", nullptr, false);
    struct Case {
        int type;
        TextMenuItem* row;
    };
    // The first three cases pair a complete ROM row with list types that take no favourites. The
    // next two have the right type but lack the emulator or the whole action. The last gives the
    // app type to a row that carries an EmuAction.
    for (const Case& c : {Case{MENU_OTHER, &romRow}, Case{MENU_PORTS, &romRow}, Case{MENU_SEARCH_EMU, &romRow},
                          Case{MENU_EMU_ROMS, &noEmuRow}, Case{MENU_EMU_ROMS, &bare}, Case{MENU_APPS, &romRow}}) {
        // The result is the same as for a favourite that was added, so it says nothing about
        // success; the star, the file and the flag do.
        EXPECT_EQ(AddFavoriteAction(c.type, c.row).dowork(nullptr), EVENT_CLOSE_WINDOW) << c.type;
        EXPECT_FALSE(c.row->favourite) << c.type;
    }
    EXPECT_FALSE(devsim::fileExists(kFavouritesFile));
    EXPECT_FALSE(gFavoriteChanged);
}

TEST_F(FavouriteActions, RemovingMarksClearingDeletes) {
    devsim::writeFile(kFavouritesFile, "{\"label\":\"Hero\",\"launch\":\"/e.sh\"}\n");
    TextMenu page(nullptr, nullptr, 6, 0);
    auto* row = new TextMenuItem("Hero", nullptr, false);
    page.mItemList.push_back(row);
    EXPECT_EQ(RemoveFavoriteAction(row).dowork(nullptr), EVENT_CLOSE_WINDOW);
    EXPECT_TRUE(row->removed);
    EXPECT_EQ(file(), "{\"label\":\"Hero\",\"launch\":\"/e.sh\"}\n");  // the page drops it when it refreshes

    EXPECT_EQ(ClearFavoriteAction(&page).dowork(nullptr), EVENT_CLOSE_WINDOW);
    EXPECT_FALSE(devsim::fileExists(kFavouritesFile));
    EXPECT_EQ(page.getListNum(), 0);
    EXPECT_TRUE(gFavoriteChanged && gRecentListChanged);

    // Nothing to clear: the list and the flags stay.
    gFavoriteChanged = gRecentListChanged = false;
    // The file went with the first clearing, and its absence is what counts as nothing to clear:
    // the page does have a row now, and that row must survive.
    page.mItemList.push_back(new TextMenuItem("Other", nullptr, false));
    EXPECT_EQ(ClearFavoriteAction(&page).dowork(nullptr), EVENT_CLOSE_WINDOW);
    EXPECT_EQ(page.getListNum(), 1);
    EXPECT_FALSE(gFavoriteChanged || gRecentListChanged);
}

TEST_F(FavouriteActions, ClearingTheRecentList) {
    add2RecentList(&gRecentList, "Hero", "/e.sh", "/r/Hero.nes", "", 23, true);
    // Saved first so that the file exists; otherwise its absence after the clearing would prove
    // nothing.
    saveRecentList();
    TextMenu page(nullptr, nullptr, 6, 0);
    page.mItemList.push_back(new TextMenuItem("Hero", nullptr, false));
    // Clearing has to reach three places: the list in memory, its file and the rows of the open
    // page.
    EXPECT_EQ(ClearRecentAction(&page).dowork(nullptr), EVENT_CLOSE_WINDOW);
    EXPECT_TRUE(gRecentList.empty());
    EXPECT_FALSE(devsim::fileExists(kRecentListFile));
    EXPECT_EQ(page.getListNum(), 0);
    EXPECT_TRUE(gRecentListChanged);
}

}  // namespace
