// Building the tabs and their lists from the catalogue.
#include "catalogue_lists.h"
#include "history_pages.h"
#include "icon_menu.h"
#include "lang.h"
#include "langutil.h"
#include "launcher_key_shm.h"
#include "page_factory.h"
#include "skin.h"
#include "slotctl.h"
#include "tab_window.h"
#include "text_ids.h"
#include "text_menu.h"
#include "theme_path.h"
#include "window_types.h"
#include "zorvik_logger.h"

#include <algorithm>
#include <cstdio>

namespace {

// One icon of the settings grid: the text id of its label, its two pictures and the window type it
// opens.
struct SettingIcon {
    int label;
    const char* focusIcon;
    const char* icon;
    int type;
};

const SettingIcon kSettingIcons[] = {
    {STRING_DISPLAY, "skin/ic-display.png", "skin/ic-display-n.png", MENU_DISPLAY},
    {STRING_VOLUME_MENU, "skin/ic-volume.png", "skin/ic-volume-n.png", MENU_VOLUME},
    {STRING_WIFI, "skin/ic-wifi.png", "skin/ic-wifi-n.png", MENU_WIFI},
    {STRING_HOTSPOT, "skin/ic-hotspot.png", "skin/ic-hotspot-n.png", MENU_HOTSPOT},
    {STRING_BLUETOOTH, "skin/ic-bluetooth.png", "skin/ic-bluetooth-n.png", MENU_BLUETOOTH},
    {STRING_THEME, "skin/ic-theme.png", "skin/ic-theme-n.png", MENU_THEME},
    {STRING_KEYMAP, "skin/ic-keymap.png", "skin/ic-keymap-n.png", MENU_KEYMAP},
    {STRING_SYSTEM, "skin/ic-system.png", "skin/ic-system-n.png", MENU_SYSTEM},
    {STRING_STORE, "skin/ic-store.png", "skin/ic-store-n.png", MENU_STORE},
};

// How one catalogue tab lays out its icons.
struct IconTab {
    int rows, cols;
    bool focusIsSel;  // focused icon "iconsel", else "icon"
    bool iconIsSel;   // unfocused icon "iconsel", else "icon"
    ZorvikSurface *focusBG, *bg, *inactiveBG;
    std::string (*subLabel)(void*);
    int type;
};

// Chooses the layout by tab and style. In the strip, a game system shows iconsel when focused and
// icon otherwise; in the grid it shows iconsel in both states, while apps and ports show icon in
// both.
IconTab iconTabOf(int tabid, bool grid) {
    const bool emu = tabid == STRING_GAME || tabid == STRING_BEST;
    std::string (*sub)(void*) = emu ? emu_gen_sublabel : nullptr;
    const int type = emu ? MENU_EMU_ROMS : (tabid == STRING_PORTS ? MENU_PORTS : MENU_APPS);
    // This test comes first, so the Best tab keeps one row of three in either style.
    if (tabid == STRING_BEST) return {1, 3, true, false, nullptr, best_unselect_mask, best_select_mask, sub, type};
    if (!grid) return {1, 5, true, false, main_nav_bg, main_nav_nbg, main_nav_nbgl, sub, type};
    // The grid shows the game systems' selected pictures and the apps' own.
    return {2, 4, emu, emu, main_nav_bg2, main_nav_nbg2, nullptr, sub, type};
}

// Builds the icons of the visible records and fills recIdx, which leads from a position in the
// menu back to the record. With show flags 1, 0, 1 it becomes {0, 2}, so menu position 1 is record
// 2. The background drawing depends on this mapping.
template <typename Record>
IconMenu* iconList(std::vector<Record>& records, std::vector<int>& recIdx, int tabid, bool grid, const char* name) {
    const IconTab layout = iconTabOf(tabid, grid);
    auto* menu = new IconMenu(layout.rows, layout.cols);
    // The index list is a member of the window and still holds the previous build's positions.
    recIdx.clear();
    tprintf("%s %d\n", name, static_cast<int>(records.size()));
    for (size_t i = 0; i < records.size(); ++i) {
        Record& record = records[i];
        tprintf("%s %d, icon %s, show %d\n", name, static_cast<int>(i), record.iconsel.c_str(), record.show);
        if (!record.show) continue;
        const std::string& focus = layout.focusIsSel ? record.iconsel : record.icon;
        const std::string& icon = layout.iconIsSel ? record.iconsel : record.icon;
        // The icon refers to the catalogue's own record, so the vector must stay as it is until
        // this menu is deleted.
        menu->insertItem(new IconMenuItem(record.label.c_str(), layout.subLabel, focus.c_str(), icon.c_str(),
                                          layout.focusBG, layout.bg, layout.inactiveBG, layout.type, &record,
                                          record.background, record.themecolor, record.effectsh));
        // Added in step with insertItem, and only for shown records, or positions and records
        // would drift apart.
        recIdx.push_back(static_cast<int>(i));
    }
    menu->mEnableUpLoop = false;
    // With three columns counted from 0, slot 1 is the middle one; a single icon keeps the default
    // slot.
    if (tabid == STRING_BEST && menu->getListNum() >= 2) menu->mFocusSlot = 1;
    return menu;
}

IconMenu* settingGrid() {
    auto* menu = new IconMenu(2, 4);
    menu->mIconYOffset = 58;
    menu->mEnableUpLoop = false;
    for (const SettingIcon& icon : kSettingIcons) {
        // Without Bluetooth its icon is left out, and the following ones move up one place.
        if (icon.type == MENU_BLUETOOTH && !isBluetoothEanbled()) continue;
        menu->insertItem(new IconMenuItem(icon.label, icon.focusIcon, icon.icon, main_nav_bg2, main_nav_nbg2, icon.type,
                                          "", "", ""));
    }
    return menu;
}

// A null page is passed on, which leaves the tab without a list; draw then shows the STRING_NONE
// text instead.
ListMenu* historyPage(TextMenu* page) {
    if (!page) return nullptr;
    page->mEnableUpLoop = false;
    page->mShoulderPaging = false;
    return page;
}

// The game hall's page, when the hall is plugged in.
ListMenu* hallPage() {
    PageBuilder build = findPage(MENU_HALL);
    // Both a missing builder and a builder that returns null leave the tab without a list.
    ListMenu* menu = build ? build(nullptr) : nullptr;
    if (!menu) return nullptr;
    menu->mEnableUpLoop = false;
    if (auto* text = dynamic_cast<TextMenuDrawer*>(menu)) {
        text->setDrawNum(false);
        text->setDrawThumb(false);
        text->mEmptyTextInRect = true;
        text->mDrawItemThumb = false;
    }
    return menu;
}

}  // namespace

// 1 means the grid, 0 the single-row strip; zero and negative slot values both count as the strip.
int menuListStyle() { return launcherKeySlot(MONITOR_MENULIST_STYLE_L1) > 0 ? 1 : 0; }

std::string emu_gen_sublabel(void* record) {
    const auto* emu = static_cast<const EmuItem*>(record);
    // No record, or a count of zero or below, gives no second line at all.
    if (!emu || emu->romcount <= 0) return "";
    const char* format = getLangStr(emu->romcount == 1 ? STRING_GAME_COUNT_ONE_FMT : STRING_GAME_COUNT_FMT);
    // snprintf keeps at most 31 bytes and the terminator; the return copies the text into a string
    // before the array goes away.
    char text[32];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The language texts' conversions are checked against the English ones.
    snprintf(text, sizeof text, format, emu->romcount);
#pragma GCC diagnostic pop
    return text;
}

// The order matters: first the set of tabs, then their lists, then the saved positions that are
// applied to those lists, and last the tab indexes, which need the final count. Tabs are appended,
// so mTabList has to be empty beforehand; the storage reaction calls clearTabs for that.
void TabMenuWindow::initTab() {
    const int tabs[] = {STRING_FAVORITE, STRING_RECENT, STRING_BEST,    STRING_GAME,
                        STRING_PORTS,    STRING_APP,    STRING_NETPLAY, STRING_SETTING};
    for (int tabid : tabs) {
        // Only Best and Ports vanish when their lists are empty; the other tabs are always there.
        if (tabid == STRING_BEST && gBestEmuList.empty()) continue;
        if (tabid == STRING_PORTS && gPortList.empty()) continue;
        mTabList.push_back({tabid, nullptr});
    }
    for (TabItem& tab : mTabList) {
        if (tab.tabid == STRING_NETPLAY) tab.tabmenu = hallPage();
        if (tab.tabid == STRING_SETTING) {
            tab.tabmenu = settingGrid();
            tprintf("inittab setting tabitem.tabmenu=%p\n", static_cast<void*>(tab.tabmenu));
        }
    }
    initContent();
    applyTabStates();
    clampTabIndexes();
}

void TabMenuWindow::initContent() {
    const bool grid = menuListStyle() == 1;
    for (TabItem& tab : mTabList) buildContent(tab, grid);
    // Remembers which theme the lists were built under, with an empty string for none.
    mThemePath = gThemePath ? gThemePath : "";
}

void TabMenuWindow::buildContent(TabItem& tab, bool grid) {
    // A tab that has a list keeps it, so calling this for all tabs only fills the gaps. To rebuild
    // a list, delete the old one first, as leaveEditor does.
    if (tab.tabmenu) return;
    switch (tab.tabid) {
        case STRING_FAVORITE:
            tab.tabmenu = historyPage(create_favourite_menu());
            tprintf("fav tabitem.tabmenu=%p\n", static_cast<void*>(tab.tabmenu));
            break;
        case STRING_RECENT:
            tab.tabmenu = historyPage(create_recentlist_menu());
            break;
        case STRING_GAME:
            tab.tabmenu = iconList(gEmuList, mGameRecIdx, tab.tabid, grid, "game");
            tprintf("game tabitem.tabmenu=%p\n", static_cast<void*>(tab.tabmenu));
            break;
        case STRING_APP:
            tab.tabmenu = iconList(gAppList, mAppRecIdx, tab.tabid, grid, "app");
            tprintf("app tabitem.tabmenu=%p\n", static_cast<void*>(tab.tabmenu));
            break;
        case STRING_PORTS:
            tab.tabmenu = iconList(gPortList, mPortRecIdx, tab.tabid, grid, "ports");
            break;
        case STRING_BEST:
            tab.tabmenu = iconList(gBestEmuList, mBestRecIdx, tab.tabid, grid, "best");
            break;
        // The hall and the settings are filled in by initTab and have nothing to build here.
        default:
            break;
    }
    if (tab.tabmenu) tab.tabmenu->mFocused = mContentFocused;
}

void TabMenuWindow::buildAppTab() {
    // With no apps the tab stays without a list and does not get an empty menu.
    if (gAppList.empty()) return;
    const int index = tabIndexOf(STRING_APP);
    if (index >= 0) buildContent(mTabList[index], menuListStyle() == 1);
}
void TabMenuWindow::applyTabStates() {
    // The saved states are matched to the tabs by position. If Best or Ports has come or gone, say
    // 8 states for 7 tabs, they would land on the wrong tabs, so none is applied.
    if (mTabStates.empty() || mTabStates.size() != mTabList.size()) return;
    const bool strip = menuListStyle() == 0;
    for (size_t i = 0; i < mTabList.size(); ++i) {
        const TabState& state = mTabStates[i];
        ListMenu* list = mTabList[i].tabmenu;
        if (!list) continue;
        // The three values belong together; if one is negative, the new list keeps its own
        // position.
        if (state.currpos >= 0 && state.pagestart >= 0 && state.pageend >= 0)
            list->restorePos(state.currpos, state.pagestart, state.pageend);
        const int id = mTabList[i].tabid;
        const bool iconTab = id == STRING_GAME || id == STRING_APP || id == STRING_BEST;
        auto* icons = dynamic_cast<IconMenu*>(list);
        // The focus slot is restored only in the strip style, and only for Game, App and Best.
        if (iconTab && strip && icons && state.focusidx >= 0) icons->mFocusSlot = state.focusidx;
    }
}

// Keeps the selected tab inside the window of three that the bar draws. With 8 tabs and tab 5
// selected, low is 3 and high is 5, so a start of 0 becomes 3 and tabs 3 to 5 show. With fewer
// than three tabs both limits are 0. A selected index out of range becomes the last tab.
void TabMenuWindow::clampTabIndexes() {
    const int count = static_cast<int>(mTabList.size());
    if (mTabIdx < 0 || mTabIdx >= count) mTabIdx = count - 1;
    const int low = std::max(0, mTabIdx - 2);
    const int high = std::max(0, std::min(mTabIdx, count - 3));
    if (mTabStartIdx < low || mTabStartIdx > high) mTabStartIdx = mTabStartIdx < low ? low : high;
}
