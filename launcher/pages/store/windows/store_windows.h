// The store's windows, each built whole by one call. newStoreWindow has
// the shape of the page factory's window builder: it makes an empty
// window of a store type for a saved window stack (restoreState, then
// init, fill it).
#pragma once

#include "store_table.h"

#include <string>

class ZorvisWindow;

// The store page (categories), type 30.
ZorvisWindow* newStorePage(int title);
// A category's package list, type 31, over a copy of list.
ZorvisWindow* newStoreCategoryPage(int title, const DB_STORE_LIST& list);
// The package page, type 32, over a copy of item.
ZorvisWindow* newStorePackagePage(int title, const DB_STORE_ITEM& item, const std::string& listPkg);
// The server chooser, type 35.
ZorvisWindow* newStoreUrlPage(int title);
// An empty window of type 30, 31, 32 or 35; null for another type.
ZorvisWindow* newStoreWindow(int title, int type);
