/*
 * Opens search windows through two function pointers, so this code needs no knowledge of the
 * window classes.
 */
#include "search_calls.h"

#include "scanning_anim.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

SearchCalls gSearchCalls;

ZorvisWindow* prepareGlobalSearch() {
    // Tested before the database check, so that no scan runs for a window that cannot open.
    if (!gSearchCalls.newGlobalSearch) return nullptr;
    runEmuDbCheck();
    return gSearchCalls.newGlobalSearch();
}

int PopupSearchIME::dowork(void* arg) {
    (void)arg;
    if (gSearchCalls.newEmuSearch && mEmu) add2PopupList(gSearchCalls.newEmuSearch(mEmu));
    return EVENT_POP_WINDOW;
}

int PopupGlobalSearchIME::dowork(void* arg) {
    (void)arg;
    if (ZorvisWindow* search = prepareGlobalSearch()) add2PopupList(search);
    return EVENT_POP_WINDOW;
}
