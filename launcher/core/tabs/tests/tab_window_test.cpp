// The tabbed main window on the dummy driver with a real window stack:
// which tabs it has and where it opens, the tab keys, the focus moves, its
// saved keys, the MENU pop-up of each tab, the style switch, the show and
// hide editor with OK and Cancel, and the reaction to storage changes.
#include "tab_window.h"
#include "catalogue_lists.h"
#include "catalogue_loader.h"
#include "devsim.h"
#include "favourites.h"
#include "icon_menu.h"
#include "lang.h"
#include "launcher_key_shm.h"
#include "list_rows.h"
#include "mount_check.h"
#include "page_window.h"
#include "popup_window.h"
#include "recent_list.h"
#include "show_editor.h"
#include "slotctl.h"
#include "storage_reaction.h"
#include "text_ids.h"
#include "text_menu.h"
#include "theme_fixture.h"
#include "ui_test_support.h"
#include "window_types.h"
#include "zorvik_dialog.h"
#include "zorvik_event.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A second handle on the block the window uses through launcherKeyShm(), so the tests can set the
// style and read back what the window wrote.
KeyShmInfo sShm = {-1, nullptr};

// Leaves exactly one code for the window to read. SDL may queue a sentinel to mark the end of a
// poll cycle, and it is flushed so that it cannot be taken for the next event.
void press(int code) {
    uitest::drainEvents();
    uitest::pushCode(code);
    SDL_FlushEvent(SDL_POLLSENTINEL);
}

void addEmu(const std::string& root, const std::string& name) {
    devsim::writeFile(
        root + "/" + name + "/config.json",
        R"({"label":")" + name + R"(","icon":"i.png","launch":"launch.sh","rompath":"roms","imgpath":"imgs"})");
}

void addApp(const std::string& root, const std::string& name) {
    devsim::writeFile(root + "/" + name + "/config.json",
                      R"({"label":")" + name + R"(","icon":"i.png","launch":"launch.sh"})");
}

// Tab ids in bar order, so one comparison checks both which tabs exist and where they stand.
std::vector<int> tabIds(const TabMenuWindow& window) {
    std::vector<int> ids;
    for (const TabItem& tab : window.mTabList) ids.push_back(tab.tabid);
    return ids;
}

// Gives no rows when the window is not a pop-up, so a wrong window fails the comparison instead of
// the cast.
std::vector<std::string> choicesOf(ZorvisWindow* window) {
    std::vector<std::string> texts;
    if (auto* popup = dynamic_cast<PopUpWindow*>(window)) {
        for (void* row : popup->mMenu->mItemList) texts.push_back(static_cast<TextMenuItem*>(row)->getLabel());
    }
    return texts;
}

// Drops blanks and line breaks so that searches do not depend on how the JSON was printed. Blanks
// inside strings go too, so the expected text must have none.
std::string compact(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n') out += c;
    }
    return out;
}

// Each test gets two emulators and two apps on disk, the strip style, and its own window stack in
// gWinList. A test acts as the window loop: it queues a code, calls eventHandling and closes
// windows itself.
class TabWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startThemedScreen("/tmp/tabwindow"));
        ASSERT_GE(InitKeyShm(&sShm), 0);
        ASSERT_GE(InitKeyShm(launcherKeyShm()), 0);  // the same block
    }
    void SetUp() override {
        // Removing the Emus folder also removes its show.json, so icons hidden by the editor test
        // are not hidden in a later one.
        for (const char* root : {"/mnt/SDCARD/Emus", "/mnt/SDCARD/Best", "/mnt/SDCARD/Apps", "/mnt/SDCARD/Ports",
                                 "/usr/zorvik/apps", "/mnt/SDCARD/Roms"})
            devsim::removePath(root);
        addEmu("/mnt/SDCARD/Emus", "FC");
        addEmu("/mnt/SDCARD/Emus", "GBA");
        addApp("/mnt/SDCARD/Apps", "Music");
        addApp("/usr/zorvik/apps", "Files");
        // The style outlives a test in shared memory, and the checks on rows and focusidx rely on
        // starting in the strip.
        SetKeyShm(&sShm, MONITOR_MENULIST_STYLE_L1, 0);
        reload();
        gWinList = &mStack;
    }
    void TearDown() override {
        // Windows go before the catalogue, since a ROM list window is given a pointer to an
        // element of gEmuList.
        freeWindows(mStack);
        gWinList = nullptr;
        clearEmusApps();
    }
    void reload() {
        clearEmusApps();
        loadEmusApps();
    }
    TabMenuWindow* open() {
        auto* tabs = new TabMenuWindow();
        // Built by hand, as the constructor only loads the pictures. The stack then owns the
        // window and TearDown frees it.
        tabs->initTab();
        mStack.push_back(tabs);
        return tabs;
    }
    // MENU on the current tab: the pop-up's rows; the pop-up is closed again.
    std::vector<std::string> menuOf(TabMenuWindow* tabs) {
        press(KEY_MENU_KEY);
        tabs->eventHandling();
        // No pop-up appeared, so only the tabbed window is on the stack.
        if (mStack.size() < 2) return {};
        std::vector<std::string> rows = choicesOf(mStack.back());
        delete mStack.back();
        mStack.pop_back();
        return rows;
    }
    void key(TabMenuWindow* tabs, int code) {
        press(code);
        tabs->eventHandling();
    }

    // The tabbed window is at the bottom; pop-ups and dialogs opened by a key are pushed above it.
    std::vector<ZorvisWindow*> mStack;
};

// A new window opens at index 2. With six tabs that is Game; once the Best folder has entries its
// tab is inserted before Game and takes index 2, so the window opens there instead.
TEST_F(TabWindow, TabsAndWhereAFreshWindowOpens) {
    TabMenuWindow* tabs = open();
    EXPECT_EQ(tabIds(*tabs), (std::vector<int>{STRING_FAVORITE, STRING_RECENT, STRING_GAME, STRING_APP, STRING_NETPLAY,
                                               STRING_SETTING}));
    EXPECT_EQ(tabs->currentTab()->tabid, STRING_GAME);
    // The tab is there even so: a missing page leaves a null list, not a missing tab.
    EXPECT_EQ(tabs->listOf(STRING_FAVORITE), nullptr);  // no favourites file
    EXPECT_EQ(tabs->listOf(STRING_GAME)->getListNum(), 2);
    EXPECT_EQ(tabs->listOf(STRING_APP)->getListNum(), 2);  // the built-in app and the card's
    auto* settings = dynamic_cast<IconMenu*>(tabs->listOf(STRING_SETTING));
    ASSERT_NE(settings, nullptr);
    // With Bluetooth there is one settings entry more, so the store is found by counting from the
    // end.
    ASSERT_EQ(settings->getListNum(), isBluetoothEanbled() ? 9 : 8);
    // The store is the last entry.
    EXPECT_EQ(settings->itemAt(settings->getListNum() - 1)->mType, MENU_STORE);
    EXPECT_EQ(settings->itemAt(settings->getListNum() - 1)->mLabelStrIdx, STRING_STORE);
    addEmu("/mnt/SDCARD/Best", "Top");
    addEmu("/mnt/SDCARD/Best", "Two");
    addApp("/mnt/SDCARD/Ports", "Doom");
    // The new folders show only after the catalogue is read again and another window is built from
    // it.
    reload();
    TabMenuWindow* more = open();
    EXPECT_EQ(tabIds(*more), (std::vector<int>{STRING_FAVORITE, STRING_RECENT, STRING_BEST, STRING_GAME, STRING_PORTS,
                                               STRING_APP, STRING_NETPLAY, STRING_SETTING}));
    EXPECT_EQ(more->currentTab()->tabid, STRING_BEST);
    auto* best = dynamic_cast<IconMenu*>(more->listOf(STRING_BEST));
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->mCols, 3);
    EXPECT_EQ(best->mFocusSlot, 1);  // two or more: the middle card
}

TEST_F(TabWindow, TabKeysAndFocus) {
    TabMenuWindow* tabs = open();
    struct Step {
        int code;
        int start, index;
    } steps[] = {
        {KEY_HOTKEY1, 0, 1}, {KEY_HOTKEY1, 0, 0}, {KEY_HOTKEY1, 0, 0},  // at the first tab nothing moves
        {KEY_HOTKEY2, 0, 1}, {KEY_HOTKEY2, 0, 2}, {KEY_HOTKEY2, 1, 3},
        {KEY_HOTKEY2, 2, 4}, {KEY_HOTKEY2, 3, 5}, {KEY_HOTKEY2, 3, 5},  // at the last tab nothing moves
        {KEY_HOTKEY1, 3, 4}, {KEY_HOTKEY1, 2, 3},
    };
    // From start 0 and index 2, each step checks the three visible titles. Going right, index 3
    // equals start 0 + 3 and moves the start to 1; index 5 ends with start 3. Going left, index 4
    // leaves the start alone, but index 3 is the first visible title and moves it to 2.
    for (const Step& step : steps) {
        key(tabs, step.code);
        EXPECT_EQ(tabs->mTabStartIdx, step.start) << step.code;
        EXPECT_EQ(tabs->mTabIdx, step.index) << step.code;
    }
    // Game again: UP on its first row goes to the bar, DOWN back, B in the list to the bar.
    key(tabs, KEY_HOTKEY1);
    ASSERT_EQ(tabs->currentTab()->tabid, STRING_GAME);
    key(tabs, KEY_UP);
    EXPECT_FALSE(tabs->mContentFocused);
    // The App list is not the current one, yet it loses the focus too, as the flag is changed on
    // each list.
    EXPECT_FALSE(tabs->listOf(STRING_APP)->mFocused);
    key(tabs, KEY_RIGHT);  // on the bar LEFT and RIGHT change tabs
    EXPECT_EQ(tabs->currentTab()->tabid, STRING_APP);
    key(tabs, KEY_B);  // nothing on the bar
    EXPECT_EQ(mStack.size(), 1u);
    key(tabs, KEY_DOWN);
    EXPECT_TRUE(tabs->mContentFocused);
    // The same holds the other way: App is current here, and Game's list gets the focus with it.
    EXPECT_TRUE(tabs->listOf(STRING_GAME)->mFocused);
    // With no editor open, B closes nothing and only moves the focus to the bar.
    key(tabs, KEY_B);
    EXPECT_FALSE(tabs->mContentFocused);
}

TEST_F(TabWindow, SavedKeysComeBack) {
    TabMenuWindow* tabs = open();
    // Moves from index 2 to 3 and the bar's start from 0 to 1, so neither saved number is a
    // default.
    key(tabs, KEY_HOTKEY2);
    // Game is no longer the current tab; its position must be saved all the same.
    tabs->listOf(STRING_GAME)->mCurrentPos = 1;
    cJSON* saved = cJSON_CreateObject();
    tabs->saveState(saved);
    char* printed = cJSON_PrintUnformatted(saved);
    const std::string text = compact(printed ? printed : "");
    free(printed);
    EXPECT_NE(text.find(R"("tabidx":3,"tabstartidx":1)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"currpos":1,"pagestart":)"), std::string::npos) << text;
    EXPECT_NE(text.find("focusidx"), std::string::npos);  // the strip style
    TabMenuWindow restored;
    // The states go in before init, which builds the lists and applies them.
    restored.restoreState(saved);
    restored.init();
    EXPECT_EQ(restored.mTabIdx, 3);
    EXPECT_EQ(restored.mTabStartIdx, 1);
    cJSON_Delete(saved);
    // A saved tab beyond the tabs (a folder gone since): the last tab, the last three titles shown.
    cJSON* beyond = cJSON_Parse(R"({"tabidx":7,"tabstartidx":5,"tabstate":[{}]})");
    TabMenuWindow last;
    // Six tabs exist, so index 7 is pulled back to 5 and the start from 5 to 3, where titles 3, 4
    // and 5 are shown. The single empty object in tabstate gives no position.
    last.restoreState(beyond);
    last.init();
    cJSON_Delete(beyond);
    EXPECT_EQ(last.mTabIdx, 5);
    EXPECT_EQ(last.mTabStartIdx, 3);
}

TEST_F(TabWindow, MenuOfEachTab) {
    // One app as favourite is enough to give that tab a page, and with it the two extra rows.
    devsim::writeFile(kFavouritesFile, favouriteAppLine(gAppList[1], MENU_APPS) + "\n");
    gFavoriteChanged = false;
    TabMenuWindow* tabs = open();
    const std::vector<std::string> always = {"Search", "Refresh Roms"};
    struct Case {
        int tabid;
        std::vector<std::string> rows;
    } cases[] = {
        {STRING_GAME, {"Edit", "Search", "Refresh Roms"}},
        {STRING_APP, {"Edit", "Search", "Refresh Roms"}},
        {STRING_NETPLAY, always},
        {STRING_SETTING, always},
        {STRING_FAVORITE, {"Remove Favorite", "Clear Favorite", "Search", "Refresh Roms"}},
        {STRING_RECENT, always},  // no recent list: no page
    };
    // Setting the index directly skips the tab keys. The recent tab has no list, so there MENU is
    // read by the window itself and not passed on by a list; both ways must open the pop-up.
    for (const Case& c : cases) {
        tabs->mTabIdx = tabs->tabIndexOf(c.tabid);
        EXPECT_EQ(menuOf(tabs), c.rows) << c.tabid;
    }
}

TEST_F(TabWindow, SubLabelsAndTheStyleSwitch) {
    EmuItem emu;
    EXPECT_EQ(emu_gen_sublabel(nullptr), "");
    EXPECT_EQ(emu_gen_sublabel(&emu), "");
    // One ROM takes the singular; a count of none, as in the new item above, gives an empty label.
    emu.romcount = 1;
    EXPECT_EQ(emu_gen_sublabel(&emu), "1 Game");
    emu.romcount = 25;
    EXPECT_EQ(emu_gen_sublabel(&emu), "25 Games");

    TabMenuWindow* tabs = open();
    key(tabs, KEY_START);
    EXPECT_EQ(GetKeyShm(&sShm, MONITOR_MENULIST_STYLE_L1), 1);
    EXPECT_NE(compact(devsim::readFile("/mnt/UDISK/system.json")).find(R"("menustylel1":1)"), std::string::npos);
    // The list is looked up again after each switch, because the switch deletes the old lists. Two
    // rows mean the grid, one row the strip.
    EXPECT_EQ(dynamic_cast<IconMenu*>(tabs->listOf(STRING_GAME))->mRows, 2);
    key(tabs, KEY_START);
    EXPECT_EQ(GetKeyShm(&sShm, MONITOR_MENULIST_STYLE_L1), 0);
    EXPECT_NE(compact(devsim::readFile("/mnt/UDISK/system.json")).find(R"("menustylel1":0)"), std::string::npos);
    EXPECT_EQ(dynamic_cast<IconMenu*>(tabs->listOf(STRING_GAME))->mRows, 1);
}

TEST_F(TabWindow, EditorWithOkAndWithCancel) {
    TabMenuWindow* tabs = open();
    const std::string showFile = "/mnt/SDCARD/Emus/show.json";
    // One round in the editor: open it, toggle the first icon, press B to get the question and
    // answer it. It returns nothing because the ASSERT macros need a void function, and a failed
    // one ends only this round.
    auto edit = [&](bool ok) {
        tabs->handleTab(EVENT_ICON_MENU_EDITOR);
        auto* editor = dynamic_cast<IconMenu*>(tabs->listOf(STRING_GAME));
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor->mEditor, nullptr);
        EXPECT_EQ(editor->getListNum(), 2);  // hidden ones too
        editor->mCurrentPos = 0;
        key(tabs, KEY_A);  // FC's box
        key(tabs, KEY_B);  // the question
        auto* question = dynamic_cast<DialogWindow*>(mStack.back());
        ASSERT_NE(question, nullptr);
        press(ok ? KEY_A : KEY_B);
        // The dialog returns the same code for both answers; which one was chosen travels in a
        // separate event.
        EXPECT_EQ(question->eventHandling(), EVENT_CLOSE_WINDOW);
        // The loop would close the dialog now; here the test removes it so that the tabbed window
        // is on top again.
        delete mStack.back();
        mStack.pop_back();
        // Only the sentinel is flushed. Calling press() would drain the queue and lose the answer.
        SDL_FlushEvent(SDL_POLLSENTINEL);
        tabs->eventHandling();  // the answer reaches the window as an event
        EXPECT_EQ(tabs->mEditorTabIdx, -1);
    };
    edit(true);
    EXPECT_EQ(gEmuList[0].show, 0);
    const std::string saved = devsim::readFile(showFile);
    EXPECT_NE(compact(saved).find(R"({"label":"FC","show":0},{"label":"GBA","show":1})"), std::string::npos) << saved;
    EXPECT_EQ(tabs->listOf(STRING_GAME)->getListNum(), 1);
    // The toggle would show FC again, so an unchanged value, file and list prove that Cancel
    // discards it.
    edit(false);  // FC checked again, then Cancel
    EXPECT_EQ(gEmuList[0].show, 0);
    EXPECT_EQ(devsim::readFile(showFile), saved);
    EXPECT_EQ(tabs->listOf(STRING_GAME)->getListNum(), 1);
    // A restart keeps FC hidden; the editor lists it, unchecked.
    reload();
    // The list was read anew from disk, so the 0 comes from the saved show file and not from
    // memory.
    EXPECT_EQ(gEmuList[0].show, 0);
}

TEST_F(TabWindow, StorageChangesReloadOrClear) {
    TabMenuWindow* tabs = open();
    // A ROM list that points into gEmuList, which the reload replaces, so it must be closed with
    // it.
    mStack.push_back(new MenuWindow("FC", MENU_EMU_ROMS, &gEmuList[0]));
    // Mounting over the folder hides FC and GBA, as a newly inserted card would. It needs the
    // right to mount.
    ASSERT_EQ(mount("tmpfs", "/mnt/SDCARD", "tmpfs", 0, ""), 0) << strerror(errno);
    addEmu("/mnt/SDCARD/Emus", "NEW");
    onStorageEvent(EVENT_SDCARD_MOUNTED);
    ASSERT_EQ(mStack.size(), 1u);  // the ROM list closed
    ASSERT_EQ(gEmuList.size(), 1u);
    EXPECT_EQ(gEmuList[0].label, "NEW");
    EXPECT_EQ(tabs->listOf(STRING_GAME)->getListNum(), 1);
    // Removed while still mounted elsewhere: the same reload.
    onStorageEvent(EVENT_EXTUDISK_UMOUNTED);
    EXPECT_EQ(tabs->listOf(STRING_GAME)->getListNum(), 1);
    mStack.push_back(new MenuWindow("NEW", MENU_EMU_ROMS, &gEmuList[0]));
    ASSERT_EQ(umount("/mnt/SDCARD"), 0);
    // After the unmount the folders from SetUp are visible again under the same path. The lists
    // must still be dropped, because what counts is the mount and not whether files can be found.
    ASSERT_FALSE(isMounted("/mnt/SDCARD"));
    onStorageEvent(EVENT_SDCARD_UMOUNTED);  // neither card nor disk: cleared
    ASSERT_EQ(mStack.size(), 1u);
    for (int id : {STRING_FAVORITE, STRING_RECENT, STRING_GAME}) EXPECT_EQ(tabs->listOf(id), nullptr) << id;
    ASSERT_NE(tabs->listOf(STRING_APP), nullptr);
    // Before, the tab had two apps; Music was on the card, and Files lives in the system's own
    // folder.
    EXPECT_EQ(tabs->listOf(STRING_APP)->getListNum(), 1);  // the built-in app alone
    EXPECT_NE(tabs->listOf(STRING_SETTING), nullptr);
}

}  // namespace
