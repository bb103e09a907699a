/*
 * Rebuilds the global app list from three folders and finds a package in it by linear search. The
 * pointer returned by findStoreApp points into gAppList itself, so use it before the next
 * reloadAppList, which clears the list.
 */
#include "store_apps.h"

#include "app_items.h"
#include "catalogue_lists.h"
#include "store_paths.h"
#include "zorvik_logger.h"

void reloadAppList() {
    gAppList.clear();
    for (const char* folder : {"/usr/zorvik/apps", "/mnt/SDCARD/Apps", store_paths::kAppsFolder})
        loadAppListFromDir(gAppList, folder);
    tprintf("loaded %d apps from %s\n", static_cast<int>(gAppList.size()), store_paths::kAppsFolder);
}

const AppItem* findStoreApp(const char* package) {
    if (!package || !*package) return nullptr;
    for (size_t i = 0; i < gAppList.size(); ++i) {
        tprintf("compare%d %s vs %s\n", static_cast<int>(i), gAppList[i].package.c_str(), package);
        if (gAppList[i].package == package) return &gAppList[i];
    }
    return nullptr;
}
