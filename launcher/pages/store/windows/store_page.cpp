/*
 * Chooses and fills the list of a store page by its type. The store page fetches the catalogue on
 * a worker, waits for it and then copies the categories into a MarketMenu; it rebuilds that menu
 * when the server has changed or a refresh event arrives. A category page takes its record from
 * mCategory or looks it up by the saved package name. The server chooser gets its own menu.
 */
#include "store_page.h"

#include "langutil.h"
#include "page_background.h"
#include "page_frame.h"
#include "scan_state.h"
#include "screenwrapper.h"
#include "store_apps.h"
#include "store_catalogue.h"
#include "store_lists.h"
#include "store_servers.h"
#include "store_url_menu.h"
#include "system_state.h"
#include "text_ids.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <SDL2/SDL.h>
#include <cjson/cJSON.h>

#include <cstring>

namespace {

int loadCatalogueThread(void*) {
    storeLoadCatalogue(true);
    reloadAppList();
    // Comes last, when both the catalogue and the app list are ready, as it ends the busy state
    // that loadStore set.
    endScanning();
    return 0;
}

// The category of the table whose package is pkg (32 bytes compared).
const DB_STORE_LIST* findCategory(const DB_STORE_SERVER* server, const std::string& pkg) {
    if (!server || pkg.empty()) return nullptr;
    for (int i = 0; i < server->count; ++i) {
        const DB_STORE_LIST& list = server->list[i];
        tprintf("checking pkg[%d]=%s vs %s\n", i, list.package, pkg.c_str());
        if (strncmp(list.package, pkg.c_str(), sizeof list.package) == 0) return &list;
    }
    return nullptr;
}

}  // namespace

StorePage::StorePage(int title, int type) : MenuWindow(title, type, nullptr) {}

// The catalogue's fetch runs on a worker while the busy animation shows.
ListMenu* StorePage::loadStore() {
    // Remembered so that refresh can tell whether the rows still belong to the chosen server.
    mServer = gStoreUrl ? gStoreUrl : "";
    // Set before the worker exists; set later, it could overwrite the end that a fast worker has
    // already signalled.
    sScanning = true;
    SDL_Thread* worker = SDL_CreateThread(loadCatalogueThread, "rombrowser", nullptr);
    if (worker) {
        draw_back(titleText().c_str(), mType, "", "", "");
        drawprogress(getLangStr(STRING_LOADING), SDL_Rect{610, 300, 70, 120}, false);
        // The worker must have finished before the catalogue is read for the rows.
        SDL_WaitThread(worker, nullptr);
    } else {
        loadCatalogueThread(nullptr);
    }
    return new MarketMenu(storeLoadCatalogue(false));
}

ListMenu* StorePage::buildPage() {
    if (mType == MENU_STORE) return loadStore();
    if (mType == MENU_STORE_URL) return new StoreUrlMenu();
    if (mType != MENU_STORE_LIST) return nullptr;
    // A page opened from a row can bring its category; a restored one has just the name in
    // mListPkg. If neither leads to a category, the list is built without rows.
    if (!mCategory) {
        const DB_STORE_LIST* found = findCategory(storeLoadCatalogue(false), mListPkg);
        if (found) mCategory = std::make_unique<DB_STORE_LIST>(*found);
    }
    auto* list = new StoreListMenu(mCategory.get());
    mCategory.reset();
    // Points into the list's own copy, so it is valid only as long as that list.
    mData = list->mList.get();
    return list;
}

void StorePage::refresh() {
    // Comparing text and not pointers notices a new address even in the same buffer; a null
    // gStoreUrl counts as "".
    if (mType == MENU_STORE && mMenu && mServer != (gStoreUrl ? gStoreUrl : "")) {
        delete mMenu;
        mMenu = loadStore();
    }
    MenuWindow::refresh();
}

int StorePage::eventHandling() {
    // The base handles the event first; its code is then examined and still returned to the
    // caller.
    const int code = MenuWindow::eventHandling();
    if (mType != MENU_STORE || !mMenu) return code;
    if (code == KEY_MENU_KEY) openStoreMenu();
    if (code == EVENT_MARKET_REFRESH) {
        tprintf("market refresh storeserver = %p\n", static_cast<void*>(gStoreUrl));
        delete mMenu;
        mMenu = new MarketMenu(storeLoadCatalogue(false));
    }
    return code;
}

void StorePage::saveState(cJSON* json) {
    MenuWindow::saveState(json);
    if (mType != MENU_STORE_LIST) return;
    auto* list = dynamic_cast<StoreListMenu*>(mMenu);
    // Taken from the list when it has a category. Otherwise the name restored earlier stays and is
    // saved again, so a category that could not be found is not forgotten.
    if (list && list->mList) mListPkg = list->mList->package;
    if (!mListPkg.empty()) cJSON_AddStringToObject(json, "listpkg", mListPkg.c_str());
}

int StorePage::restoreState(cJSON* json) {
    MenuWindow::restoreState(json);
    cJSON* pkg = cJSON_GetObjectItem(json, "listpkg");
    // This stores just the name; the category itself is looked up when buildPage runs.
    if (cJSON_IsString(pkg)) mListPkg = pkg->valuestring;
    return 0;
}
