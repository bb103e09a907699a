// The store as a player meets it: the store page of the server given as
// the first argument, with the servers of storeurls.json for the
// chooser. Each state put on the screen is announced on standard output
// ("shown store 0", "shown package hello installed 1 0") one frame after
// it was presented. OPEN ends the program ("ended").
#include "demo_screen.h"
#include "langutil.h"
#include "popup_window.h"
#include "progress_dialog.h"
#include "store_apps.h"
#include "store_install.h"
#include "store_item_window.h"
#include "store_page.h"
#include "store_servers.h"
#include "store_url_menu.h"
#include "store_windows.h"
#include "system_state.h"
#include "text_ids.h"
#include "ui_hooks.h"
#include "window_types.h"
#include "zorvik_listmenu.h"
#include "zorvik_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string packageState(StoreItemDetailWindow* page) {
    std::string state = page->mDownloading ? "downloading" : (page->mInstalled ? "installed" : "install");
    return "package " + std::string(page->mItem ? page->mItem->package : "-") + " " + state + " " +
           std::to_string(page->mFocus) + " " + std::to_string(page->mPage);
}

std::string describe(ZorvisWindow* window) {
    if (auto* popup = dynamic_cast<PopUpWindow*>(window)) return "menu " + std::to_string(popup->mMenu->mCurrentPos);
    if (dynamic_cast<ProgressDialog*>(window)) return "progress";
    if (auto* page = dynamic_cast<StoreItemDetailWindow*>(window)) return packageState(page);
    auto* page = dynamic_cast<StorePage*>(window);
    if (!page || !page->mMenu) return "";
    const std::string at =
        std::to_string(page->mMenu->mCurrentPos) + " of " + std::to_string(page->mMenu->getListNum());
    if (page->mType == MENU_STORE) return "store " + at;
    if (page->mType == MENU_STORE_LIST) return "category " + at;
    auto* chooser = static_cast<StoreUrlMenu*>(page->mMenu);
    return "chooser " + at + " tick " + std::to_string(chooser->mTickIndex);
}

// Start of each frame: the previous frame is on the screen now.
void announceFrame() { announceDrawn(gWinList && !gWinList->empty() ? describe(gWinList->back()) : ""); }

const char* titleText(int id) { return getLangStr(id); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: store_demo SERVER\n");
        return 2;
    }
    if (startDemoScreen("/tmp/storedemo") != 0) return 2;
    gUiHooks.frameStart = announceFrame;
    gUiHooks.titleText = titleText;
    gStoreUrl = strdup(argv[1]);
    loadStoreUrls();
    storeRemoveStaleStaging();
    reloadAppList();

    ZorvisWindow* store = newStorePage(STRING_STORE);
    store->init();
    std::vector<ZorvisWindow*> windows = {store};
    runWindows(windows);
    printf("ended\n");
    stopDemoScreen();
    return 0;
}
