// The row list of the Wi-Fi and hotspot pages: rows that draw themselves,
// six 96-pixel rows a page from (10, 80), the focused one on the theme's
// long row picture.
#pragma once

#include "list_rows.h"
#include "zorvik_listmenu.h"

#include <vector>

class ZorvikSurface;

class WifiMenuDrawer : public ListMenu {
public:
    WifiMenuDrawer();
    ~WifiMenuDrawer() override;
    WifiMenuDrawer(const WifiMenuDrawer&) = delete;
    WifiMenuDrawer& operator=(const WifiMenuDrawer&) = delete;

    // Left and right do nothing on these pages.
    int eventHandling() override;
    // Runs the current row's action with the row; its result, -1 when negative.
    int select() override;
    void* getItemByIndex(int index) override;
    void draw() override;
    int getListNum() override { return static_cast<int>(mItems.size()); }
    void refresh() override {}
    void clearItemList() override;
    int onUnhandledEvent(int code) override = 0;

    // The row at index, null outside the list.
    ItemDrawable* row(int index);

    std::vector<ItemDrawable*> mItems;  // owned
    ZorvikSurface* mSelBG;
    ZorvikSurface* mNormalBG;
    int mItemHeight = 96;

protected:
    // Drawn under the rows while the list has at most its switch row.
    virtual bool showsScanning() { return false; }
};
