/*
 * Joins cursor moves to background fetching and keeps looked-up rows alive while they are drawn.
 * Each move lets ListMenu change the position first and then passes a range to the derived list's
 * fetchRows. Lookups put a shared reference into mHeld before returning a plain pointer, and the
 * next draw releases them.
 */
#include "db_list_menu.h"

#include "list_rows.h"

DBListMenu::DBListMenu(const char* selBg, const char* normalBg, int itemNumPerPage, int ySpaceInList, int forwardRows)
    : TextMenuDrawer(selBg, normalBg, itemNumPerPage, ySpaceInList),
      mWorkerThread(kQueueLen),
      mItemCache(release_textmenuitem, kCacheSize),
      mImgCache(release_imgpath, kCacheSize),
      mForwardRows(forwardRows) {}

// The derived list has stopped its jobs before its connections closed.
DBListMenu::~DBListMenu() { mWorkerThread.dropQueuedAndWait(); }

void DBListMenu::refresh() {
    takeReports();
    TextMenuDrawer::refresh();
}

void DBListMenu::draw() {
    // After this, pointers from earlier lookups may dangle unless their owner took a reference
    // through shareHeldRow.
    mHeld.clear();
    TextMenuDrawer::draw();
}

int DBListMenu::moveForward() {
    ListMenu::moveForward();
    // Computed after the move, because the range starts at the new position.
    fetchRows(forwardFetch(mCurrentPos, getListNum(), mForwardRows), "fetchForward");
    return 0;
}

int DBListMenu::moveBackward() {
    const int result = ListMenu::moveBackward();
    // From new position 9, the six rows ending there are 4 to 9.
    fetchRows(backwardFetch(mCurrentPos), "fetchBackward");
    return result;
}

int DBListMenu::pageUp() {
    ListMenu::pageUp();
    fetchRows(backwardFetch(mCurrentPos), "fetchBackward");
    return 0;
}

int DBListMenu::pageDown() {
    ListMenu::pageDown();
    fetchRows(forwardFetch(mCurrentPos, getListNum(), mForwardRows), "fetchForward");
    return 0;
}

// Looking up the same key twice just holds two references until the next draw.
TextMenuItem* DBListMenu::heldRow(const std::string& key) {
    std::shared_ptr<void> row = mItemCache.getShared(key);
    if (!row) return nullptr;
    mHeld.push_back(row);
    return static_cast<TextMenuItem*>(row.get());
}

const char* DBListMenu::heldImage(const std::string& key) {
    std::shared_ptr<void> path = mImgCache.getShared(key);
    if (!path) return nullptr;
    mHeld.push_back(path);
    return static_cast<const char*>(path.get());
}

void DBListMenu::clearCaches() {
    mItemCache.clear();
    mImgCache.clear();
}

// Compares addresses, so the row must come from a lookup made since the last draw began.
std::shared_ptr<void> DBListMenu::shareHeldRow(const void* row) const {
    for (const std::shared_ptr<void>& held : mHeld) {
        if (held.get() == row) return held;
    }
    return nullptr;
}
