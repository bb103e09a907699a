// The store's list pages: the store page (categories, type 30), a
// category page (packages, type 31) and the server chooser (type 35).
// Each is a page window over a list of the store; the store adds to it
// MENU's pop-up and the rebuild after a refresh (30) and the category's
// saved key "listpkg" (31).
#pragma once

#include "page_window.h"
#include "store_table.h"

#include <memory>
#include <string>

class StorePage : public MenuWindow {
public:
    StorePage(int title, int type);

    int eventHandling() override;
    // A category page keeps its category's package as "listpkg".
    void saveState(cJSON* json) override;
    int restoreState(cJSON* json) override;
    // The store page reloads when the server changed under it (chooser).
    void refresh() override;

    std::unique_ptr<DB_STORE_LIST> mCategory;  // a category page's, until its list takes it
    std::string mListPkg;                      // a category page's category
    std::string mServer;                       // the server the store page's rows came from

protected:
    // The store page loads the catalogue first.
    ListMenu* buildPage() override;

private:
    ListMenu* loadStore();
    void openStoreMenu();
};
