// The action of an app or port row of the favourites and recent pages.
#pragma once

#include "catalogue_records.h"
#include "zorvik_action.h"

class AppAction : public Action {
public:
    // type is MENU_APPS or MENU_PORTS.
    AppAction(int type, AppItem* app, bool showDetail) : Action(type), mApp(app), mShowDetail(showDetail) {}

    // Launches the app: its code, -1 when refused.
    int dowork(void* row) override;
    // The game detail window for the app (0), or -1 without details.
    int showdetail(void* row, int index) override;
    bool showmenu() override { return true; }

    AppItem* mApp;  // borrowed from the catalogue
    bool mShowDetail;
};
