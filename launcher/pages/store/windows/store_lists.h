// The store page's category rows and the category page's package rows.
// Each list keeps its own copy of the records it shows, so a later parse
// of the catalogue never changes what a row shows or opens.
#pragma once

#include "store_table.h"
#include "text_menu_drawer.h"
#include "zorvik_action.h"

#include <memory>
#include <string>
#include <vector>

class TextMenuItem;
class ZorvikSurface;

// Opens the category page of its category.
class MarketAction : public Action {
public:
    explicit MarketAction(const DB_STORE_LIST* list);
    int dowork(void* arg) override;
    int showdetail(void*, int) override { return -1; }
    bool showmenu() override { return false; }
    const DB_STORE_LIST* mList;  // the category, in the list's copy
};

// Opens the package page of its package.
class StoreAction : public Action {
public:
    StoreAction(const DB_STORE_ITEM& item, const char* listPkg);
    int dowork(void* arg) override;
    int showdetail(void*, int) override { return -1; }
    bool showmenu() override { return false; }
    DB_STORE_ITEM mItem;
    std::string mListPkg;
};

// Rows with a 40 x 40 icon, a label and a second line, four to a page.
class StoreRowsMenu : public TextMenuDrawer {
public:
    StoreRowsMenu();
    ~StoreRowsMenu() override;
    StoreRowsMenu(const StoreRowsMenu&) = delete;
    StoreRowsMenu& operator=(const StoreRowsMenu&) = delete;
    void* getItemByIndex(int index) override;
    const char* getImgByIndex(int) override { return nullptr; }
    int getListNum() override { return static_cast<int>(mRows.size()); }
    void clearItemList() override {}
    void search(const char*) override {}

    std::vector<TextMenuItem*> mRows;  // owned; each row owns its action
    std::vector<ZorvikSurface*> mIcons;

protected:
    void addRow(const char* label, const char* sub, const char* iconOf, Action* action);
};

class MarketMenu : public StoreRowsMenu {
public:
    // One row per category of server (null: no rows).
    explicit MarketMenu(const DB_STORE_SERVER* server);
    std::vector<DB_STORE_LIST> mLists;  // copies of the categories
};

class StoreListMenu : public StoreRowsMenu {
public:
    // One row per package of list (null: no rows).
    explicit StoreListMenu(const DB_STORE_LIST* list);
    std::unique_ptr<DB_STORE_LIST> mList;  // a copy of the category
};
