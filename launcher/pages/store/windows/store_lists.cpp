/*
 * Builds the rows of the store's two lists and opens the page behind a chosen row. MarketMenu and
 * StoreListMenu first copy their records, then call addRow for each, which loads the icon and ties
 * the row to an action. When the row is chosen, the action's dowork pushes the next page. The
 * actions of MarketMenu point into its copies, while those of StoreListMenu carry a record of
 * their own.
 */
#include "store_lists.h"

#include "list_rows.h"
#include "screenwrapper.h"
#include "store_catalogue.h"
#include "store_windows.h"
#include "text_ids.h"
#include "window_types.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

MarketAction::MarketAction(const DB_STORE_LIST* list) : Action(MENU_STORE_LIST), mList(list) {}

int MarketAction::dowork(void*) {
    pushWindow(newStoreCategoryPage(STRING_STORE, *mList));
    return -1;
}

StoreAction::StoreAction(const DB_STORE_ITEM& item, const char* listPkg)
    : Action(MENU_STORE_LIST), mItem(item), mListPkg(listPkg) {}

int StoreAction::dowork(void*) {
    pushWindow(newStorePackagePage(STRING_GAME_INFO, mItem, mListPkg));
    return -1;
}

namespace {

// Four rows a page, each as high as the two-line rows of the other lists
// (five of them fill the list's 580): the row picture, the icon and the
// two lines then stand where they stand on those lists, from the top of
// the list down, and not spread over a quarter of its height.
const int kRowsPerPage = 4;
const int kRowHeight = 116;

}  // namespace

StoreRowsMenu::StoreRowsMenu()
    : TextMenuDrawer("skin/list-item-2line-long-bg-f.png", "skin/list-item-2line-long-bg-n.png", kRowsPerPage, 0) {
    // Four rows of 116 take 464 of the list's height; the rest below them stays empty.
    SDL_Rect rows = {mRect.x, mRect.y, mRect.w, kRowsPerPage * kRowHeight};
    updateRectAndNum(rows, kRowsPerPage);
}

StoreRowsMenu::~StoreRowsMenu() {
    for (TextMenuItem* row : mRows) delete row;
    for (ZorvikSurface* icon : mIcons) delete icon;
}

void* StoreRowsMenu::getItemByIndex(int index) {
    if (index < 0 || index >= getListNum()) return nullptr;
    // The cast to the provider type comes before the change to void*, since a base class may lie
    // at another address within the object. The reader must cast back to that same type.
    return static_cast<TextMenuItemProvider*>(mRows[static_cast<size_t>(index)]);
}

void StoreRowsMenu::addRow(const char* label, const char* sub, const char* iconOf, Action* action) {
    const std::string path = storeIconPath(iconOf);
    ZorvikSurface* icon =
        LoadZorvikSurfaceSpecSized(path.empty() ? nullptr : path.c_str(), 40, 40, "skin/icon-app-default.png", true);
    // An icon without width counts as missing: it is deleted at once and the row gets null. Kept
    // icons go into mIcons, which the destructor frees.
    if (icon && icon->getWidth() > 0) {
        mIcons.push_back(icon);
    } else {
        delete icon;
        icon = nullptr;
    }
    auto* row = new TextMenuItem(label, icon, action, true);
    row->havesubtext = true;
    row->subtext = sub;
    mRows.push_back(row);
}

MarketMenu::MarketMenu(const DB_STORE_SERVER* server) {
    tprintf("MarketMenu %p\n", static_cast<const void*>(this));
    if (!server) return;
    mDrawListNum = false;
    // All copies are made before the first row, because each MarketAction keeps the address of an
    // element. Adding to mLists later could move the elements and leave those pointers stale.
    mLists.assign(server->list, server->list + server->count);
    for (size_t i = 0; i < mLists.size(); ++i) {
        const DB_STORE_LIST& list = mLists[i];
        addRow(list.label, list.description, list.package, new MarketAction(&list));
        tprintf("MarketMenu %d %s\n", static_cast<int>(i), list.label);
    }
}

StoreListMenu::StoreListMenu(const DB_STORE_LIST* list) {
    tprintf("StoreListMenu %p\n", static_cast<const void*>(this));
    if (!list) return;
    mDrawListNum = false;
    // The items are read from this copy, so the caller may discard its list once the constructor
    // returns; StorePage::buildPage does so.
    mList = std::make_unique<DB_STORE_LIST>(*list);
    for (int j = 0; j < mList->count; ++j) {
        const DB_STORE_ITEM& item = mList->list[j];
        addRow(item.label, item.package, item.package, new StoreAction(item, mList->package));
        tprintf("StoreListMenu %d %s\n", j, item.label);
    }
}
