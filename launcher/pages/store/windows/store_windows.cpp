/*
 * Builds the store windows on the heap, to be deleted by whoever receives them. Categories,
 * package lists and the server chooser share StorePage, told apart by its type; only a single
 * package has its own class.
 */
#include "store_windows.h"

#include "store_item_window.h"
#include "store_page.h"
#include "window_types.h"

ZorvisWindow* newStorePage(int title) { return new StorePage(title, MENU_STORE); }

ZorvisWindow* newStoreCategoryPage(int title, const DB_STORE_LIST& list) {
    auto* page = new StorePage(title, MENU_STORE_LIST);
    page->mCategory = std::make_unique<DB_STORE_LIST>(list);
    page->mListPkg = list.package;
    return page;
}

ZorvisWindow* newStorePackagePage(int title, const DB_STORE_ITEM& item, const std::string& listPkg) {
    return new StoreItemDetailWindow(title, MENU_STORE_ITEM, &item, listPkg);
}

ZorvisWindow* newStoreUrlPage(int title) { return new StorePage(title, MENU_STORE_URL); }

ZorvisWindow* newStoreWindow(int title, int type) {
    switch (type) {
        case MENU_STORE:
        case MENU_STORE_LIST:
        case MENU_STORE_URL:
            return new StorePage(title, type);
        case MENU_STORE_ITEM:
            // No item yet: restoreState finds it again by its saved package and category.
            return new StoreItemDetailWindow(title, type, nullptr, "");
        default:
            return nullptr;
    }
}
