/*
 * Builds the chooser so that row 0 is the default server and row n stands for gStoreUrls[n - 1].
 * The ticked row is worked out once, from gStoreUrl as it is at construction. A successful choice
 * returns the close event and leaves the tick where it was, so a new chooser has to be built to
 * show the new server.
 */
#include "store_url_menu.h"

#include "langutil.h"
#include "list_rows.h"
#include "screenwrapper.h"
#include "store_servers.h"
#include "system_state.h"
#include "text_ids.h"
#include "theme_path.h"
#include "zorvik_event.h"

StoreUrlMenu::StoreUrlMenu()
    : TextMenu("skin/list-item-1line-sort-bg-f.png", "skin/list-item-1line-sort-bg-n.png", 6, 0),
      mTickIndex(storeUrlTickIndex(gStoreUrl)),
      mTickIcon(LoadZorvikSurface(gThemePath, "skin/wifi-locked.png")),
      mTickFocusedIcon(LoadZorvikSurface(gThemePath, "skin/tick-focused.png")) {
    setDrawNum(false);
    auto* first = new TextMenuItem(getLangStr(STRING_DEFAULT), nullptr, false);
    mItemList.push_back(static_cast<TextMenuItemProvider*>(first));
    for (const StoreUrl& server : gStoreUrls)
        mItemList.push_back(static_cast<TextMenuItemProvider*>(new TextMenuItem(server.name.c_str(), nullptr, false)));
}

StoreUrlMenu::~StoreUrlMenu() {
    delete mTickIcon;
    delete mTickFocusedIcon;
}

int StoreUrlMenu::select() {
    if (chooseStoreServer(mCurrentPos) != 0) return -1;
    return EVENT_CLOSE_WINDOW;
}

void StoreUrlMenu::draw() {
    TextMenuDrawer::draw();
    // A tick of -1 or on another page draws nothing.
    if (mTickIndex < mPageStartPos || mTickIndex > mPageEndPos || mTickIndex >= getListNum()) return;
    ZorvikSurface* tick = mTickIndex == mCurrentPos ? mTickFocusedIcon : mTickIcon;
    if (!tick) return;
    const int x = mRect.x + mRect.w - tick->getWidth() - 10;
    // Rows count from the page's first: tick 5 on a page starting at 3 lies two row heights down.
    int y = mRect.y + (mTickIndex - mPageStartPos) * mItemHeight;
    if (tick->getHeight() < mItemHeight) y += (mItemHeight - tick->getHeight()) / 2;
    drawPictureAt(tick, x, y);
}
