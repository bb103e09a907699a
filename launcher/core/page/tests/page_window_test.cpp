// The page window with a real window stack: its saved keys and their
// restore, the title it draws, the ROM folder positions, the factory's
// dispatch by type, and the pop-ups MENU opens over a ROM list.
#include "page_window.h"
#include "catalogue_lists.h"
#include "emu_action.h"
#include "list_rows.h"
#include "page_factory.h"
#include "popup_window.h"
#include "rom_positions.h"
#include "text_ids.h"
#include "text_menu.h"
#include "theme_fixture.h"
#include "ui_test_support.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The fixture refills this record and pushes a copy into gEmuList, so &sEmu and &gEmuList[0] are
// different pointers with equal contents.
EmuItem sEmu;
// Counts the calls of romPage; SetUp sets it back to 0 so that a test can check how often a page
// was built.
int sBuilt = 0;

// A ROM list of two ROM rows and a folder row.
ListMenu* romPage(MenuWindow* window) {
    ++sBuilt;
    auto* page = new TextMenu(nullptr, nullptr, 5, 0);
    for (const char* name : {"Alpha", "Beta"})
        page->mItemList.push_back(new TextMenuItem(
            name, new EmuAction(window->emu(), name, "/roms/a", "", window->mType, true, 0, -1), true));
    page->mItemList.push_back(new TextMenuItem(
        "Sub", new EmuAction(window->emu(), "Sub", "/roms/Sub", "", window->mType, false, 1, -1), true));
    // The row menu reads the search text from the list, not from the window, so it has to be
    // handed over here.
    page->mSearchStr = window->mSearchText;
    return page;
}

// Queues code as the only event, as wait_event gets it.
void press(int code) {
    uitest::drainEvents();
    uitest::pushCode(code);
    // Without this flush, the sentinel SDL adds while polling could be read in place of the code.
    SDL_FlushEvent(SDL_POLLSENTINEL);
}

// Gives an empty vector for a window that is not a pop-up. The cast of the rows relies on the
// pop-up's list holding TextMenuItem rows.
std::vector<std::string> choicesOf(ZorvisWindow* window) {
    std::vector<std::string> texts;
    auto* popup = dynamic_cast<PopUpWindow*>(window);
    if (!popup) return texts;
    for (void* row : popup->mMenu->mItemList) texts.push_back(static_cast<TextMenuItem*>(row)->getLabel());
    return texts;
}

// Only MENU_EMU_ROMS and MENU_OTHER have a builder at the start of a test; a window of another
// type gets no list unless the test registers one.
class PageWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(uitest::startThemedScreen("/tmp/pagewindow")); }
    void SetUp() override {
        clearPageRegistry();
        registerPage(MENU_EMU_ROMS, romPage);
        registerPage(MENU_OTHER, romPage);
        gEmuList.clear();
        gBestEmuList.clear();
        sEmu = EmuItem();
        sEmu.label = "FC";
        sEmu.launch = "/mnt/SDCARD/Emus/FC/launch.sh";
        sEmu.rompath = "/mnt/SDCARD/Roms/FC";
        sEmu.background = "bg.png";
        gEmuList.push_back(sEmu);
        // quit records positions here, so entries of an earlier test would spoil the counts in
        // RomFolderPositions.
        gRomIdxs.clear();
        sBuilt = 0;
        gWinList = &mStack;
    }
    void TearDown() override {
        freeWindows(mStack);
        gWinList = nullptr;
        clearPageRegistry();
        gEmuList.clear();
        gBestEmuList.clear();
    }
    // The window's MENU over row pos: the pop-up's rows, the code.
    std::vector<std::string> menuOver(MenuWindow& window, int pos, int* code) {
        window.mMenu->mCurrentPos = pos;
        press(KEY_MENU_KEY);
        *code = window.eventHandling();
        // A press that opens nothing leaves the stack empty, and back() must not be called on it.
        // The code is already stored by then.
        if (mStack.empty()) return {};
        std::vector<std::string> choices = choicesOf(mStack.back());
        // The labels are copied out first, because the rows go with the pop-up. The emptied stack
        // lets the next call tell whether its own press opened something.
        freeWindows(mStack);
        return choices;
    }

    std::vector<ZorvisWindow*> mStack;
};

TEST_F(PageWindow, SavedKeysComeBack) {
    struct Case {
        const char* subPath;
        const char* search;
        bool ppathSaved;
    } cases[] = {{"", "", false}, {"A", "", true}, {"Hacks/Old", "", true}, {"", "ma", false}};
    // Each key is written only when its text is not empty: "Hacks/Old" saves ppath and no
    // searchstr, "ma" the reverse, and the first case neither.
    for (const Case& c : cases) {
        MenuWindow window("FC", MENU_EMU_ROMS, &gEmuList[0]);
        window.mSubPath = c.subPath;
        window.mSearchText = c.search;
        window.init();
        window.mMenu->mCurrentPos = 2;
        cJSON* saved = cJSON_CreateObject();
        window.saveState(saved);
        EXPECT_EQ(cJSON_HasObjectItem(saved, "ppath"), c.ppathSaved) << c.subPath;
        EXPECT_EQ(cJSON_HasObjectItem(saved, "searchstr"), *c.search != 0);
        // Starts without title, record or folder, so whatever the checks find came from the saved
        // keys.
        MenuWindow restored(-1, MENU_EMU_ROMS, nullptr);
        restored.restoreState(saved);
        EXPECT_EQ(restored.mData, &gEmuList[0]);
        EXPECT_EQ(restored.mSubPath, c.subPath);
        EXPECT_EQ(restored.mSearchText, c.search);
        // The restored window has no list before init, so the row waits in mRestorePos.
        EXPECT_EQ(restored.mRestorePos, 2);
        EXPECT_EQ(restored.mBackground, "bg.png");
        // Titled as when it was opened: by its folder, else by the emulator.
        if (!*c.search) {
            EXPECT_EQ(restored.titleText(), *c.subPath ? c.subPath : gEmuList[0].label) << c.subPath;
        }
        cJSON_Delete(saved);
        window.quit();
    }
}

TEST_F(PageWindow, ASavedLaunchPathFindsItsEmulator) {
    EmuItem noLaunch;
    noLaunch.label = "Empty";
    // Inserting at the front moves FC to index 1. The addresses in the cases are taken only after
    // both lists have stopped growing, since growth could move the records.
    gEmuList.insert(gEmuList.begin(), noLaunch);  // an empty launch path matches nothing
    EmuItem best = sEmu;
    best.launch = "/mnt/SDCARD/Best/GBA/launch.sh";
    gBestEmuList.push_back(best);
    struct Case {
        const char* json;
        void* data;
    } cases[] = {
        {R"({"emulaunch":"/mnt/SDCARD/Emus/FC/launch.sh"})", &gEmuList[1]},
        {R"({"emulaunch":"/mnt/SDCARD/Emus/FC/launch.sh --fast"})", &gEmuList[1]},
        {R"({"emulaunch":"/mnt/SDCARD/Best/GBA/launch.sh"})", &gBestEmuList[0]},
        {R"({"emulaunch":"/mnt/SDCARD/Emus/GONE/launch.sh"})", nullptr},
        {R"({"emulaunch":7})", nullptr},
    };
    // A saved path with arguments, such as "launch.sh --fast", still finds its emulator, and the
    // best-emulator list is searched too.
    for (const Case& c : cases) {
        // Starts with a record set, so the two nullptr cases show that a path nobody has, or a
        // number in place of a string, clears it.
        MenuWindow window(-1, MENU_EMU_ROMS, &sEmu);
        cJSON* json = cJSON_Parse(c.json);
        window.restoreState(json);
        cJSON_Delete(json);
        EXPECT_EQ(window.mData, c.data) << c.json;
    }
    // Without a record the restored ROM list has no page, and B closes it.
    MenuWindow lost(-1, MENU_EMU_ROMS, nullptr);
    // Registering the type again replaces romPage with a builder that gives no list when the
    // window has no emulator.
    registerPage(MENU_EMU_ROMS, [](MenuWindow* w) -> ListMenu* { return w->emu() ? romPage(w) : nullptr; });
    lost.init();
    EXPECT_EQ(lost.mMenu, nullptr);
    press(KEY_A);
    EXPECT_EQ(lost.eventHandling(), -1);
    press(KEY_B);
    EXPECT_EQ(lost.eventHandling(), EVENT_CLOSE_WINDOW);
}

// The search text wins over everything, a known string id wins over the window's own text, and
// that text is used with id -1. With none of them the title is ZORVIK.
TEST_F(PageWindow, Titles) {
    struct Case {
        int titleId;
        const char* text;
        const char* search;
        const char* title;
    } cases[] = {
        {198, "", "", "ZORVIK"},
        {-1, "", "", "ZORVIK"},
        {-1, "Hacks", "", "Hacks"},
        {STRING_FAVORITE, "Hacks", "", "Favorite"},
        // Two line feeds: the first becomes a blank.
        {STRING_CLEAR_RECENT_PROMPT, "", "", "Clear recent game list, TF card content will\nnot be deleted"},
        {STRING_FAVORITE, "", "ma", "Search:ma"},
    };
    for (const Case& c : cases) {
        MenuWindow window(c.titleId, MENU_DEVICE_INFO, nullptr);
        window.mTitleText = c.text;
        window.mSearchText = c.search;
        EXPECT_EQ(window.titleText(), c.title);
    }
}

TEST_F(PageWindow, RomFolderPositions) {
    add2SubWinIdx(gRomIdxs, "/a", 1, 0, 4);
    add2SubWinIdx(gRomIdxs, "/b", 2, 0, 4);
    // Pushed by hand, because add2SubWinIdx updates a path that is already listed and would never
    // make this second "/a".
    gRomIdxs.push_back({"/a", 0, 0, 0});
    add2SubWinIdx(gRomIdxs, "/a", 7, 5, 9);  // both entries of "/a", nothing appended
    ASSERT_EQ(gRomIdxs.size(), 3u);
    EXPECT_EQ(gRomIdxs[0].pos, 7);
    EXPECT_EQ(gRomIdxs[2].start, 5);
    EXPECT_EQ(gRomIdxs[1].pos, 2);

    gRomIdxs.clear();
    MenuWindow top("FC", MENU_EMU_ROMS, &gEmuList[0]);
    top.init();
    top.mMenu->mCurrentPos = 1;
    // quit stores the position under the full folder path: the rompath alone for the top page, and
    // the rompath, "/" and mSubPath for a subfolder.
    top.quit();
    MenuWindow sub("Hacks", MENU_EMU_ROMS, &gEmuList[0]);
    sub.mSubPath = "Hacks";
    sub.init();
    sub.quit();
    MenuWindow found("FC", MENU_EMU_ROMS, &gEmuList[0]);
    found.mSearchText = "ma";  // a search result's position is not remembered
    found.init();
    found.quit();
    // Three windows were closed but only two entries exist.
    ASSERT_EQ(gRomIdxs.size(), 2u);
    EXPECT_EQ(gRomIdxs[0].path, "/mnt/SDCARD/Roms/FC");
    EXPECT_EQ(gRomIdxs[0].pos, 1);
    EXPECT_EQ(gRomIdxs[1].path, "/mnt/SDCARD/Roms/FC/Hacks");
}

TEST_F(PageWindow, TheFactoryBuildsByTypeAndPlaces) {
    MenuWindow none(-1, MENU_WIFI, nullptr);  // nobody registered the Wi-Fi page yet
    none.init();
    EXPECT_EQ(none.mMenu, nullptr);
    MenuWindow page("FC", MENU_EMU_ROMS, &gEmuList[0]);
    page.mRestorePos = 2;
    page.mRestorePageStart = 0;
    page.mRestorePageEnd = 2;
    page.init();
    page.init();  // built once
    // The Wi-Fi window above does not count, as no builder ran for it.
    EXPECT_EQ(sBuilt, 1);
    EXPECT_EQ(page.mMenu->mCurrentPos, 2);
    // With the third argument true, the factory leaves mRestorePos to the builder. romPage ignores
    // it, so the list stays at row 0 although 2 was asked for.
    registerPage(MENU_EMU_ROMS, romPage, true);  // a page that places itself
    MenuWindow own("FC", MENU_EMU_ROMS, &gEmuList[0]);
    own.mRestorePos = 2;
    own.init();
    EXPECT_EQ(own.mMenu->mCurrentPos, 0);
    own.quit();
    page.quit();
}

TEST_F(PageWindow, MenuOverARomListRow) {
    MenuWindow page("FC", MENU_EMU_ROMS, &gEmuList[0]);
    page.init();
    int code = 0;
    EXPECT_EQ(menuOver(page, 0, &code), (std::vector<std::string>{"Open", "Add Favourite", "Delete", "Search"}));
    EXPECT_EQ(code, KEY_MENU_KEY);
    EXPECT_EQ(menuOver(page, 2, &code), (std::vector<std::string>{"Search"}));  // a folder row
    // Set on the finished list to turn it into a search result without building it again; Search
    // is then no longer offered.
    page.mMenu->mSearchStr = "ma";
    EXPECT_EQ(menuOver(page, 0, &code), (std::vector<std::string>{"Open", "Add Favourite", "Delete"}));
    EXPECT_TRUE(menuOver(page, 2, &code).empty());  // a folder row while searching: nothing
    // The key is returned even when no pop-up opened, so the code alone does not tell the caller
    // that a menu is there.
    EXPECT_EQ(code, KEY_MENU_KEY);
    MenuWindow other("Other", MENU_OTHER, nullptr);  // no ROMs are removed there
    other.init();
    EXPECT_EQ(menuOver(other, 0, &code), (std::vector<std::string>{"Open", "Add Favourite"}));
    other.quit();
    page.quit();
}

}  // namespace
