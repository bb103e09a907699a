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
    sScanning = false;
    return 0;
}

// The category of the table whose package is pkg (32 bytes compared).
const DB_STORE_LIST* findCategory(const DB_STORE_SERVER* server, const std::string& pkg) {
    if (!server || pkg.empty()) return nullptr;
    for (int i = 0; i < server->count; ++i)
        if (strncmp(server->list[i].package, pkg.c_str(), sizeof server->list[i].package) == 0) return &server->list[i];
    return nullptr;
}

}  // namespace

StorePage::StorePage(int title, int type) : ZorvisWindow(title, type) {}

StorePage::~StorePage() { delete mMenu; }

// The catalogue's fetch runs on a worker while the busy animation shows.
void StorePage::loadStore() {
    delete mMenu;
    mMenu = nullptr;
    mServer = gStoreUrl ? gStoreUrl : "";
    sScanning = true;
    SDL_Thread* worker = SDL_CreateThread(loadCatalogueThread, "rombrowser", nullptr);
    if (worker) {
        draw_back(getLangStr(mTitleStrIdx), mType, "", "", "");
        drawprogress(getLangStr(STRING_LOADING), SDL_Rect{610, 300, 70, 120}, false);
        SDL_WaitThread(worker, nullptr);
    } else {
        loadCatalogueThread(nullptr);
    }
    mMenu = new MarketMenu(storeLoadCatalogue(false));
}

void StorePage::init() {
    if (mMenu) return;
    if (mType == MENU_STORE) {
        loadStore();
    } else if (mType == MENU_STORE_LIST) {
        if (!mCategory) {
            const DB_STORE_LIST* found = findCategory(storeLoadCatalogue(false), mListPkg);
            if (found) mCategory = std::make_unique<DB_STORE_LIST>(*found);
        }
        mMenu = new StoreListMenu(mCategory.get());
        mCategory.reset();
    } else if (mType == MENU_STORE_URL) {
        mMenu = new StoreUrlMenu();
    }
}

void StorePage::refresh() {
    if (mType == MENU_STORE && mMenu && mServer != (gStoreUrl ? gStoreUrl : "")) loadStore();
    if (mMenu) mMenu->refresh();
}

int StorePage::eventHandling() {
    if (!mMenu) return wait_event(nullptr) == KEY_B ? EVENT_CLOSE_WINDOW : -1;
    const int code = mMenu->eventHandling();
    if (mType == MENU_STORE && code == KEY_MENU_KEY) openStoreMenu();
    if (mType == MENU_STORE && code == EVENT_MARKET_REFRESH) {
        delete mMenu;
        mMenu = new MarketMenu(storeLoadCatalogue(false));
    }
    return code;
}

void StorePage::draw() {
    draw_back(getLangStr(mTitleStrIdx), mType, "", "", "");
    if (mMenu) mMenu->draw();
}

void StorePage::saveState(cJSON* json) {
    if (mType != MENU_STORE_LIST) return;
    auto* list = dynamic_cast<StoreListMenu*>(mMenu);
    if (list && list->mList) mListPkg = list->mList->package;
    cJSON_AddStringToObject(json, "listpkg", mListPkg.c_str());
}

int StorePage::restoreState(cJSON* json) {
    cJSON* pkg = cJSON_GetObjectItem(json, "listpkg");
    if (cJSON_IsString(pkg)) mListPkg = pkg->valuestring;
    return 0;
}
