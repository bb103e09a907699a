// Opening the ROM search windows: the search of one emulator from a ROM
// list's pop-up, and the search over every emulator from the tabbed
// window (SELECT, or its pop-up), after the missing ROM databases are
// built under the scanning picture. The windows are plugged in here;
// unset, nothing opens.
#pragma once

#include "zorvik_action.h"

class ListMenu;
class ZorvisWindow;
struct EmuItem;

struct SearchCalls {
    // The search window over emu's ROM database, with an empty text.
    ZorvisWindow* (*newEmuSearch)(EmuItem* emu);
    // The search window over every emulator's database.
    ZorvisWindow* (*newGlobalSearch)();
};

extern SearchCalls gSearchCalls;

// Builds the missing databases (the UI thread animates and waits), then
// the search window over all of them; null when it cannot be built.
ZorvisWindow* prepareGlobalSearch();

// "Search" in a ROM list's pop-up: posts the search of the page's emulator.
class PopupSearchIME : public Action {
public:
    PopupSearchIME(int type, ListMenu* menu, int menuType, EmuItem* emu)
        : Action(type), mMenu(menu), mMenuType(menuType), mEmu(emu) {}
    // 57, which closes the pop-up.
    int dowork(void* arg) override;

    ListMenu* mMenu;
    int mMenuType;
    EmuItem* mEmu;
};

// "Search" in the tabbed window's pop-up: posts the search over all.
class PopupGlobalSearchIME : public Action {
public:
    PopupGlobalSearchIME() : Action(-1) {}
    // 57, which closes the pop-up.
    int dowork(void* arg) override;
};

inline Action* newEmuSearchAction(ListMenu* menu, int menuType, EmuItem* emu) {
    return new PopupSearchIME(-1, menu, menuType, emu);
}
