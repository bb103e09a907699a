// The server chooser's list: "Default" for the default server, then one
// row per server of storeurls.json; the server in use carries a tick.
#pragma once

#include "text_menu.h"

class ZorvikSurface;

class StoreUrlMenu : public TextMenu {
public:
    StoreUrlMenu();
    ~StoreUrlMenu() override;
    StoreUrlMenu(const StoreUrlMenu&) = delete;
    StoreUrlMenu& operator=(const StoreUrlMenu&) = delete;
    // Makes the current row's server the one in use (the catalogue cache
    // removed) and closes the page; -1 off the rows.
    int select() override;
    void draw() override;
    void search(const char*) override {}

    int mTickIndex;  // -1: no row carries the tick
    ZorvikSurface* mTickIcon;
    ZorvikSurface* mTickFocusedIcon;
};
