// Start-up's rebuild of the last run: the windows of "/tmp/state.json" in
// their order with their keys, a new tabbed window without them, and the
// list positions of "/mnt/romwinidx.json".
#include "window_restore.h"
#include "catalogue_lists.h"
#include "detail_window.h"
#include "devsim.h"
#include "list_rows.h"
#include "page_factory.h"
#include "page_window.h"
#include "row_windows.h"
#include "shared_files.h"
#include "tab_window.h"
#include "text_ids.h"
#include "text_menu.h"
#include "theme_fixture.h"
#include "window_state_files.h"
#include "window_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for the real ROM page: ten rows labelled 0 to 9, whatever lies on the disk, so that a
// saved position such as 7 has a row to return to.
ListMenu* tenRows(MenuWindow* window) {
    (void)window;
    auto* page = new TextMenu(nullptr, nullptr, 5, 0);
    for (int i = 0; i < 10; ++i) page->mItemList.push_back(new TextMenuItem(std::to_string(i).c_str(), nullptr, false));
    return page;
}

class WindowRestore : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(uitest::startThemedScreen("/tmp/windowrestore")); }
    void SetUp() override {
        // The list, the page registry and the positions are global, so each test sets them up
        // afresh. Saved pages point at elements of gEmuList, which must therefore not change while
        // windows exist.
        gEmuList.clear();
        EmuItem fc;
        fc.label = "FC";
        fc.launch = "/mnt/SDCARD/Emus/FC/launch.sh";
        fc.rompath = "/mnt/SDCARD/Roms/FC";
        gEmuList.push_back(fc);
        clearPageRegistry();
        registerPage(MENU_EMU_ROMS, tenRows);
        gRomIdxs.clear();
    }
    void TearDown() override {
        // The windows go first, as a page's mData points into gEmuList, which is cleared below.
        freeWindows(mStack);
        clearPageRegistry();
        gEmuList.clear();
    }
    std::vector<ZorvisWindow*> mStack;
};

// Saves three windows of different kinds, frees them and restores from the file alone, so whatever
// matches afterwards has travelled through the JSON. The kinds cover a window built directly, a
// page built through the registry and a detail window with its own record.
TEST_F(WindowRestore, TheSavedStackComesBackInOrder) {
    // As a launch leaves it: the tabs, an emulator's folder page deep in its rows, a detail window.
    {
        std::vector<ZorvisWindow*> before;
        auto* tabs = new TabMenuWindow();
        tabs->initTab();
        tabs->mTabIdx = 1;
        before.push_back(tabs);
        auto* page = new MenuWindow("Hacks", MENU_EMU_ROMS, &gEmuList[0]);
        // Set before init, the same order in which the restore applies its saved keys.
        page->mSubPath = "Hacks";
        page->init();
        // Position 7 is what mCurrentPos is checked against after the restore.
        page->mMenu->restorePos(7, 5, 9);
        before.push_back(page);
        auto* detail = new GameDetailWindow(STRING_GAMEINFO, MENU_GAME_INFO);
        detail->take({"Seven", "/mnt/SDCARD/Roms/FC/Hacks/7.nes", "", 7, MENU_EMU_ROMS, true, "", "", ""});
        before.push_back(detail);
        saveWindowStack(before);
        freeWindows(before);
    }
    EXPECT_EQ(restoreWindowStack(mStack), 3);
    // The file is used up by one restore, so a later start does not bring the same stack back.
    EXPECT_FALSE(devsim::fileExists(kWindowStackFile));
    ASSERT_EQ(mStack.size(), 3u);
    auto* tabs = dynamic_cast<TabMenuWindow*>(mStack[0]);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->mTabIdx, 1);
    auto* page = dynamic_cast<MenuWindow*>(mStack[1]);
    ASSERT_NE(page, nullptr);
    // The same element, not a copy: the restored page has to find its emulator in gEmuList again.
    EXPECT_EQ(page->mData, &gEmuList[0]);
    EXPECT_EQ(page->mSubPath, "Hacks");
    EXPECT_EQ(page->titleText(), "Hacks");
    ASSERT_NE(page->mMenu, nullptr);
    EXPECT_EQ(page->mMenu->mCurrentPos, 7);
    auto* detail = dynamic_cast<GameDetailWindow*>(mStack[2]);
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->mGameName, "Seven");
    EXPECT_TRUE(detail->mFavourite);
}

TEST_F(WindowRestore, WithoutASavedStackANewTabbedWindow) {
    // Four ways to have nothing to restore: no file, text that is not JSON, an empty list, and an
    // entry whose title is a string and is therefore skipped.
    for (const char* text : {"", "not json", R"({"list":[]})", R"({"list":[{"title":"x","type":0}]})"}) {
        // The empty text writes no file at all, which is the missing file case.
        if (*text) devsim::writeFile(kWindowStackFile, text);
        EXPECT_EQ(restoreWindowStack(mStack), 0) << text;
        ASSERT_EQ(mStack.size(), 1u);
        auto* tabs = dynamic_cast<TabMenuWindow*>(mStack[0]);
        ASSERT_NE(tabs, nullptr);
        // Tabs in the list show that the fallback window was initialised, not just created.
        EXPECT_FALSE(tabs->mTabList.empty());
        EXPECT_FALSE(devsim::fileExists(kWindowStackFile));
        // The restore appends to the stack, so each round has to start from an empty one for the
        // size check to hold.
        freeWindows(mStack);
    }
}

// Of three records the one for "/b" is skipped because its pos is a string. Both "/a" records
// count, giving 2, but they share one entry, and the later position 9 replaces 3.
TEST_F(WindowRestore, ListPositions) {
    devsim::writeFile(kRomPositionFile,
                      R"({"list":[{"rompath":"/a","pos":3,"start":0,"end":4},{"rompath":"/b","pos":"x","start":0,)"
                      R"("end":4},{"rompath":"/a","pos":9,"start":5,"end":9}]})");
    EXPECT_EQ(restoreRomPositions(), 2);
    ASSERT_EQ(gRomIdxs.size(), 1u);
    EXPECT_EQ(gRomIdxs[0].pos, 9);
    EXPECT_TRUE(devsim::fileExists(kRomPositionFile));  // kept for the next start
}

}  // namespace
