// The tabbed window's keys in the saved window stack, and what its
// refresh rebuilds: every tab after a theme change, the favourites and
// recent pages after they changed.
#include "favourites.h"
#include "history_pages.h"
#include "icon_menu.h"
#include "recent_list.h"
#include "screenwrapper.h"
#include "tab_window.h"
#include "text_ids.h"
#include "text_menu.h"
#include "theme_path.h"
#include "zorvik_logger.h"

namespace {

// An absent key or a value that is not a number gives the fallback, so incomplete saved data
// leaves the caller's value as it was.
int numberOr(cJSON* object, const char* key, int fallback) {
    cJSON* item = cJSON_GetObjectItem(object, key);
    return cJSON_IsNumber(item) ? item->valueint : fallback;
}

// The tabs whose focus column saveState stores in the strip style; for the others focusidx is left
// out.
bool stripTab(int tabid) { return tabid == STRING_GAME || tabid == STRING_APP || tabid == STRING_BEST; }

}  // namespace

void TabMenuWindow::saveState(cJSON* json2save) {
    cJSON_AddNumberToObject(json2save, "tabidx", mTabIdx);
    cJSON_AddNumberToObject(json2save, "tabstartidx", mTabStartIdx);
    cJSON* states = cJSON_AddArrayToObject(json2save, "tabstate");
    const bool strip = menuListStyle() == 0;
    for (TabItem& tab : mTabList) {
        // A tab without a list still gets an object, an empty one, so element i of the array
        // belongs to tab i.
        cJSON* state = cJSON_CreateObject();
        cJSON_AddItemToArray(states, state);
        if (!tab.tabmenu) continue;
        // These pages are due for a rebuild with other rows, so the old position means nothing.
        // Only currpos is written here, and restoreState, which wants three numbers, then leaves
        // the position at -1.
        if ((tab.tabid == STRING_FAVORITE && gFavoriteChanged) || (tab.tabid == STRING_RECENT && gRecentListChanged)) {
            cJSON_AddNumberToObject(state, "currpos", 0);
            continue;
        }
        cJSON_AddNumberToObject(state, "currpos", tab.tabmenu->mCurrentPos);
        cJSON_AddNumberToObject(state, "pagestart", tab.tabmenu->mPageStartPos);
        cJSON_AddNumberToObject(state, "pageend", tab.tabmenu->mPageEndPos);
        auto* icons = dynamic_cast<IconMenu*>(tab.tabmenu);
        if (strip && stripTab(tab.tabid) && icons) cJSON_AddNumberToObject(state, "focusidx", icons->mFocusSlot);
    }
}

int TabMenuWindow::restoreState(cJSON* jsonloaded) {
    mTabIdx = numberOr(jsonloaded, "tabidx", mTabIdx);
    mTabStartIdx = numberOr(jsonloaded, "tabstartidx", mTabStartIdx);
    cJSON* states = cJSON_GetObjectItem(jsonloaded, "tabstate");
    // By now both tab indexes are taken over; without the array mTabStates keeps what it held.
    if (!cJSON_IsArray(states)) return 0;
    mTabStates.clear();
    cJSON* element = nullptr;
    cJSON_ArrayForEach(element, states) {
        cJSON* pos = cJSON_GetObjectItem(element, "currpos");
        cJSON* start = cJSON_GetObjectItem(element, "pagestart");
        cJSON* end = cJSON_GetObjectItem(element, "pageend");
        TabState state = {-1, -1, -1, numberOr(element, "focusidx", -1)};
        // A position counts only with its page bounds: {"currpos":4} alone gives -1, -1, -1. The
        // focus column is read independently of them.
        if (cJSON_IsNumber(pos) && cJSON_IsNumber(start) && cJSON_IsNumber(end)) {
            state.currpos = pos->valueint;
            state.pagestart = start->valueint;
            state.pageend = end->valueint;
        }
        mTabStates.push_back(state);
    }
    return 0;
}

void TabMenuWindow::refresh() {
    const std::string theme = gThemePath ? gThemePath : "";
    if (theme != mThemePath) {
        // The lists go through JSON in memory to keep their positions: save while they exist,
        // clear them because initTab wants an empty tab list, and restore before initTab, which
        // applies the states as it builds.
        cJSON* saved = cJSON_CreateObject();
        saveState(saved);
        clearTabs();
        restoreState(saved);
        initTab();
        cJSON_Delete(saved);
        freeSkin();
        loadSkin();
        mThemePath = theme;
        return;
    }
    refreshFavourites();
}

void TabMenuWindow::refreshFavourites() {
    for (TabItem& tab : mTabList) {
        if (tab.tabid == STRING_FAVORITE) {
            auto* page = dynamic_cast<TextMenu*>(tab.tabmenu);
            // Dropping a favourite sets both flags because recent rows carry a favourite mark too.
            // The recent tab stands after the favourites in the bar, so this same loop rebuilds
            // it.
            if (page && dropRemovedFavourites(page) > 0) {
                gFavoriteChanged = true;
                gRecentListChanged = true;
            }
            if (gFavoriteChanged) {
                tprintf("refresh favorite\n");
                gFavoriteChanged = false;
                deleteList(tab);
                buildContent(tab, menuListStyle() == 1);
            }
        } else if (tab.tabid == STRING_RECENT && gRecentListChanged) {
            tprintf("refresh recent playlist\n");
            gRecentListChanged = false;
            deleteList(tab);
            buildContent(tab, menuListStyle() == 1);
        } else if (tab.tabid == STRING_NETPLAY && &tab == currentTab() && tab.tabmenu) {
            // The game hall's list is refreshed in place, and only while its tab is the current
            // one.
            tab.tabmenu->refresh();
        }
    }
}
