// The store's list pages: the store page (categories, type 30), a
// category page (packages, type 31) and the server chooser (type 35),
// each one list under the page background and title bar.
#pragma once

#include "store_table.h"
#include "zorvik_window.h"

#include <memory>
#include <string>

class ListMenu;

class StorePage : public ZorvisWindow {
public:
    StorePage(int title, int type);
    ~StorePage() override;
    StorePage(const StorePage&) = delete;
    StorePage& operator=(const StorePage&) = delete;

    int eventHandling() override;
    void draw() override;
    void quit() override {}
    // Builds the list once: the store page loads the catalogue first.
    void init() override;
    // A category page keeps its category's package as "listpkg".
    void saveState(cJSON* json) override;
    int restoreState(cJSON* json) override;
    // The store page reloads when the server changed under it (chooser).
    void refresh() override;

    ListMenu* mMenu = nullptr;                 // owned
    std::unique_ptr<DB_STORE_LIST> mCategory;  // a category page's, until its list takes it
    std::string mListPkg;                      // a category page's category
    std::string mServer;                       // the server the store page's rows came from

private:
    void loadStore();
    void openStoreMenu();
};
