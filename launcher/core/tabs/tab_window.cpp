/*
 * Runs the tabbed window's input and owns its lists and skin pictures. eventHandling reads from
 * the current tab's list when the content has the focus, or waits for an event itself when the bar
 * has it or the tab has no list. Storage and refresh codes are returned to the caller, focus codes
 * move between bar and list, and the rest goes to handleTab. handleTab can delete the lists, as
 * the style switch does, so a list pointer taken before the call must not be used after it. Tabs
 * are looked up by title text id because their indexes shift with the folders found.
 */
#include "tab_window.h"

#include "detail_window.h"
#include "launcher_key_shm.h"
#include "page_window.h"
#include "screenwrapper.h"
#include "search_calls.h"
#include "slotctl.h"
#include "system_state.h"
#include "text_ids.h"
#include "theme_path.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_listmenu.h"
#include "zorvik_logger.h"

namespace {

// Indexed by TabSkin, so the order must match that enum.
const char* const kSkinFiles[TAB_SKIN_COUNT] = {
    "skin/tips-L.png",
    "skin/tips-R.png",
    "skin/main-nav-light-left.png",
    "skin/main-nav-light-mid.png",
    "skin/main-nav-light-right.png",
    "skin/main-nav-sel-left.png",
    "skin/main-nav-sel-mid.png",
    "skin/main-nav-sel-right.png",
};

// Codes from a list that eventHandling hands to its caller without acting on them.
bool passedUp(int code) {
    return code == EVENT_QUIT_MAINUI || code == EVENT_REFRESH || code == EVENT_SDCARD_MOUNTED ||
           code == EVENT_SDCARD_UMOUNTED || code == EVENT_EXTUDISK_MOUNTED || code == EVENT_EXTUDISK_UMOUNTED;
}

}  // namespace

// Loads the pictures only; the tab list stays empty until initTab runs.
TabMenuWindow::TabMenuWindow() : ZorvisWindow(kNoTitleText, MENU_TABS) { loadSkin(); }

TabMenuWindow::~TabMenuWindow() {
    freeSkin();
    clearTabs();
}

// Overwrites the pointers without deleting them, so freeSkin must run before a reload.
void TabMenuWindow::loadSkin() {
    for (int i = 0; i < TAB_SKIN_COUNT; ++i) mSkin[i] = LoadZorvikSurface(gThemePath, kSkinFiles[i]);
}

void TabMenuWindow::freeSkin() {
    // The loop variable refers to the array slot itself, so the slot becomes null and a second
    // call does no harm.
    for (ZorvikSurface*& picture : mSkin) {
        delete picture;
        picture = nullptr;
    }
}

void TabMenuWindow::deleteList(TabItem& tab) {
    delete tab.tabmenu;
    tab.tabmenu = nullptr;
}

void TabMenuWindow::clearTabs() {
    for (TabItem& tab : mTabList) deleteList(tab);
    mTabList.clear();
}

void TabMenuWindow::quit() { clearTabs(); }

// The tabs stay in the list with a null tabmenu, so mTabIdx and the bar remain valid. The game
// hall and the settings do not depend on storage and keep their lists.
void TabMenuWindow::dropCatalogueTabs() {
    for (TabItem& tab : mTabList) {
        switch (tab.tabid) {
            case STRING_GAME:
            case STRING_FAVORITE:
            case STRING_APP:
            case STRING_RECENT:
            case STRING_BEST:
            case STRING_PORTS:
                deleteList(tab);
                break;
            default:
                break;
        }
    }
}

int TabMenuWindow::tabIndexOf(int tabid) const {
    for (size_t i = 0; i < mTabList.size(); ++i) {
        if (mTabList[i].tabid == tabid) return static_cast<int>(i);
    }
    return -1;
}

// The pointer goes into mTabList and is good only until that vector changes; null when the index
// is out of range.
TabItem* TabMenuWindow::currentTab() {
    if (mTabIdx < 0 || mTabIdx >= static_cast<int>(mTabList.size())) return nullptr;
    return &mTabList[mTabIdx];
}

// Null means either that there is no such tab or that its list is not built.
ListMenu* TabMenuWindow::listOf(int tabid) {
    const int index = tabIndexOf(tabid);
    return index < 0 ? nullptr : mTabList[index].tabmenu;
}

void TabMenuWindow::focusBar() {
    mContentFocused = false;
    // The flag is set on each list, not just the current one, since moveTab changes tabs without
    // touching the focus.
    for (TabItem& tab : mTabList) {
        if (tab.tabmenu) tab.tabmenu->mFocused = false;
    }
}

void TabMenuWindow::focusContent() {
    mContentFocused = true;
    for (TabItem& tab : mTabList) {
        if (tab.tabmenu) tab.tabmenu->mFocused = true;
    }
}

int TabMenuWindow::eventHandling() {
    TabItem* tab = currentTab();
    if (mContentFocused && tab && tab->tabmenu) {
        const int code = tab->tabmenu->eventHandling();
        if (passedUp(code)) return code;
        if (code == EVENT_FOCUS_UP) {
            focusBar();
        } else if (code == EVENT_FOCUS_RIGHT) {
            showCurrentRowDetail(tab->tabmenu);
        } else if (code == EVENT_CLOSE_WINDOW) {
            // B while icons are being edited asks whether to save; otherwise it just leaves the
            // list for the bar.
            if (mEditorTabIdx >= 0 && mEditorTabIdx < static_cast<int>(mTabList.size())) {
                handleTab(EVENT_CLOSE_WINDOW);
            } else {
                focusBar();
            }
        } else {
            handleTab(code);
        }
        return -1;
    }
    const int code = wait_event(nullptr);
    handleTab(code);
    if (code == EVENT_REFRESH || (code >= EVENT_SDCARD_MOUNTED && code <= EVENT_SDCARD_UMOUNTED) ||
        code == EVENT_EXTUDISK_MOUNTED || code == EVENT_EXTUDISK_UMOUNTED)
        return code;
    if (code == EVENT_NEW_MESSAGE) {
        // A message reaches the game hall's list even when another tab is shown.
        for (TabItem& each : mTabList) {
            if (each.tabid == STRING_NETPLAY && each.tabmenu) each.tabmenu->onUnhandledEvent(code);
        }
    } else if (code == KEY_DOWN && !mContentFocused) {
        focusContent();
    } else if (code == KEY_UP && mContentFocused) {
        focusBar();
    }
    return -1;
}

void TabMenuWindow::moveTab(bool next) {
    ListMenu* before = currentTab() ? currentTab()->tabmenu : nullptr;
    if (!next && mTabIdx > 0) {
        --mTabIdx;
        // Going left, the bar scrolls once the current tab becomes its first title, so a neighbour
        // stays visible: start 3, index 4 to 3 gives start 2. At tab 0 the start stays 0.
        if (mTabIdx == mTabStartIdx) mTabStartIdx = mTabIdx - 1 < 0 ? 0 : mTabIdx - 1;
    } else if (next && mTabIdx < static_cast<int>(mTabList.size()) - 1) {
        ++mTabIdx;
        // Three titles fit, so the bar scrolls when the index leaves them: start 0, index 2 to 3
        // gives start 1.
        if (mTabIdx == mTabStartIdx + 3) ++mTabStartIdx;
    }
    if (before) before->activate(false);
    if (TabItem* now = currentTab()) {
        if (now->tabmenu) now->tabmenu->activate(true);
    }
    tprintf("start = %d, tabidx = %d\n", mTabStartIdx, mTabIdx);
}

void TabMenuWindow::switchStyle() {
    const int old = GetKeyShm(launcherKeyShm(), MONITOR_MENULIST_STYLE_L1);
    const int now = old == 0 ? 1 : 0;
    tprintf("switch menuform %d->", old);
    tprintf("%d\n", now);
    // The new style must be in shared memory before the state is saved and before initTab builds
    // the lists from it.
    SetKeyShm(launcherKeyShm(), MONITOR_MENULIST_STYLE_L1, now);
    saveSystemState(launcherKeyShm(), gThemePath);
    clearTabs();
    initTab();
}

void TabMenuWindow::openGlobalSearch() {
    if (ZorvisWindow* search = prepareGlobalSearch()) pushWindow(search);
}

void TabMenuWindow::handleTab(int code) {
    switch (code) {
        case KEY_HOTKEY1:
            moveTab(false);
            break;
        case KEY_LEFT:
            if (!mContentFocused) moveTab(false);
            break;
        case KEY_HOTKEY2:
            moveTab(true);
            break;
        case KEY_RIGHT:
            if (!mContentFocused) moveTab(true);
            break;
        case KEY_START:
            switchStyle();
            break;
        case KEY_SELECT_COIN:
            openGlobalSearch();
            break;
        case KEY_MENU_KEY:
            openMenuPopup();
            break;
        case EVENT_ICON_MENU_EDITOR:
            enterEditor();
            break;
        case EVENT_POPUP_RETURN_VALUE:
            leaveEditor();
            break;
        case EVENT_CLOSE_WINDOW:
            // Checked here as well because the code can also come straight from wait_event, with
            // no editor open.
            if (mEditorTabIdx >= 0 && mEditorTabIdx < static_cast<int>(mTabList.size())) askSaveEditor();
            break;
        default:
            break;
    }
}
