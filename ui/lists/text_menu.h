// A text list that owns its rows: pop-up choices, launch lists, settings
// pages. The owner appends rows to mItemList; the list deletes them.
#pragma once

#include "text_menu_drawer.h"

#include <vector>

class TextMenu : public TextMenuDrawer {
public:
    TextMenu(const char* selBg, const char* normalBg, int itemNumPerPage, int ySpaceInList)
        : TextMenuDrawer(selBg, normalBg, itemNumPerPage, ySpaceInList) {}
    ~TextMenu() override;

    void* getItemByIndex(int index) override;
    int getListNum() override { return static_cast<int>(mItemList.size()); }
    // Takes the row out and deletes it; the selection stays where it was
    // (the next draw brings it back inside).
    void removeItem(int index) override;
    void clearItemList() override { freeListItem(); }
    // Deletes every row. Lists whose rows are of another kind override it.
    virtual void freeListItem();

    // TextMenuItemProvider* rows; the settings pages keep ItemDrawable* rows here.
    std::vector<void*> mItemList;
};
