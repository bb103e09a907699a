/*
 * Launches an app row, or gathers its name, paths and theme into a request for the detail window;
 * without an app both give -1.
 */
#include "app_action.h"

#include "launch_handoff.h"
#include "list_rows.h"
#include "row_windows.h"

int AppAction::dowork(void* row) {
    (void)row;
    return mApp ? loadapp_internal(mApp, mWinType) : -1;
}

int AppAction::showdetail(void* row, int index) {
    if (!mShowDetail || !mApp) return -1;
    GameDetailRequest request;
    request.name = mApp->label;
    request.path = mApp->launch;
    request.thumb = mApp->iconsel.empty() ? makeThumbPath(mApp->launch, kDefaultThumb) : mApp->iconsel;
    request.index = index;
    request.type = mWinType;
    // A null row counts as not a favourite.
    request.favourite = row && static_cast<TextMenuItemProvider*>(row)->isFavourite();
    request.background = mApp->background;
    request.themecolor = mApp->themecolor;
    request.effectsh = mApp->effectsh;
    // With the hook unset nothing opens, yet the result is still 0.
    if (gRowWindows.openGameDetail) gRowWindows.openGameDetail(request);
    return 0;
}
