#include "text_menu.h"

#include "list_rows.h"

TextMenu::~TextMenu() {
    // Rows of the base kind only: a settings page has freed its own by now.
    for (void* row : mItemList) delete static_cast<TextMenuItemProvider*>(row);
    std::vector<void*>().swap(mItemList);
}

void* TextMenu::getItemByIndex(int index) {
    if (index < 0 || index >= getListNum()) return nullptr;
    return mItemList[static_cast<size_t>(index)];
}

void TextMenu::removeItem(int index) {
    if (index < 0 || index >= getListNum()) return;
    void* row = mItemList[static_cast<size_t>(index)];
    mItemList.erase(mItemList.begin() + index);
    delete static_cast<TextMenuItemProvider*>(row);
}

void TextMenu::freeListItem() {
    for (void* row : mItemList) delete static_cast<TextMenuItemProvider*>(row);
    mItemList.clear();
}
