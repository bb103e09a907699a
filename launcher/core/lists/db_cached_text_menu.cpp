/*
 * Shows one ROM database as a list whose length comes from a count and whose rows arrive later
 * from the worker thread. Moves and searches queue page jobs; lookups read the caches by prefix,
 * search text and position, and give null until a row has arrived. A search either counts at once
 * or sends a numbered job whose answer takeReports adopts, and both ways end in applySearch. Jobs
 * borrow mDB, so the worker is drained before the connection closes.
 */
#include "db_cached_text_menu.h"

#include "db_cache_worker.h"
#include "emu_action.h"
#include "favourites.h"
#include "list_fetch.h"
#include "list_rows.h"
#include "recent_list.h"
#include "rom_db.h"
#include "rom_file_removal.h"
#include "rom_positions.h"
#include "zorvik_logger.h"

namespace {
constexpr int kPageRows = 6;
}  // namespace

DBCachedTextMenu::DBCachedTextMenu(const char* keyPrefix, EmuItem* emu, int menuType, std::string search,
                                   const char* selBg, const char* normalBg)
    : DBListMenu(selBg, normalBg, kPageRows, 8, kPageRows), mMenuType(menuType), mKeyPrefix(keyPrefix), mEmu(emu) {
    mSearchStr = std::move(search);
}

DBCachedTextMenu::~DBCachedTextMenu() {
    // Search jobs also hold the address of mCounts, a member of this class, so they must end here,
    // before the members are destroyed.
    mWorkerThread.dropQueuedAndWait();
    closeRomDb(mDB);
}

int DBCachedTextMenu::prepareDB(const char* dbPath, const char* tableName, const char* ppath) {
    mCounts.request();  // a count in flight was for the old connection
    if (mDB) {
        // Its jobs borrow the connection: none may run once it is closed.
        mWorkerThread.dropQueuedAndWait();
        closeRomDb(mDB);
    }
    mDB = openRomDb(dbPath, RomDbUse::List);
    mDBPath = dbPath;
    mTableName = tableName;
    mPPath = ppath;
    // The new names are already stored, but with mDB null later moves queue nothing.
    if (!mDB) {
        tprintf("open db %s fail, db is %p\n", dbPath, static_cast<void*>(mDB));
        return SQLITE_CANTOPEN;
    }
    // The page is queued without knowing the list's length: mListNum is not set here.
    queueFetch(0, kPageRows);
    return 0;
}

RomListFilter DBCachedTextMenu::filter(const std::string& search) const {
    RomListFilter f;
    // An empty folder stands for the top one, whose rows are filed under kTopFolderKey.
    f.folder = mPPath.empty() ? kTopFolderKey : mPPath;
    f.search = search;
    f.chineseTitles = mEmu && searchesChineseTitles(*mEmu);
    return f;
}

// The job notes the cache generations as it is made, so caches must be cleared before this call;
// clearing them afterwards would make the job's rows outdated and have them dropped.
void DBCachedTextMenu::queueFetch(int start, int count) {
    mWorkerThread.addWorker(new DBCacheWorker(mDB, mTableName, mKeyPrefix, mPPath, mSearchStr, start, count, mMenuType,
                                              &mItemCache, &mImgCache, mEmu));
}

namespace {
bool isFolderRow(TextMenuItem* row) {
    auto* action = row ? dynamic_cast<EmuAction*>(row->getAction()) : nullptr;
    return action && action->mIsFolder;
}
}  // namespace

// Returns null for a row not fetched yet. Meeting a folder turns the row numbers off, and nothing
// in these methods turns them on again.
void* DBCachedTextMenu::getItemByIndex(int index) {
    TextMenuItem* row = heldRow(rowCacheKey(mKeyPrefix, mSearchStr, index));
    if (isFolderRow(row)) mDrawListNum = false;
    return row;
}

void DBCachedTextMenu::draw() {
    // Folders sort first: row 0 tells whether the list has any, so a page
    // restored below them looks as the list looked when it was left.
    if (mDrawListNum && isFolderRow(heldRow(rowCacheKey(mKeyPrefix, mSearchStr, 0)))) mDrawListNum = false;
    DBListMenu::draw();
}

const char* DBCachedTextMenu::getImgByIndex(int index) { return heldImage(rowCacheKey(mKeyPrefix, mSearchStr, index)); }

void DBCachedTextMenu::fetchRows(FetchRange range, const char* what) {
    (void)what;
    if (mDB) queueFetch(range.start, range.count);
}

void DBCachedTextMenu::restorePos(int currpos, int pagestart, int pageend) {
    ListMenu::restorePos(currpos, pagestart, pageend);
    // The range comes from the members as ListMenu left them, not from the arguments.
    const FetchRange range = restoreFetch(mPageStartPos, mPageStartPos, mPageEndPos, mListNum, kPageRows);
    queueFetch(range.start, range.count);
}

void DBCachedTextMenu::emptyList() {
    mListNum = 0;
    clearCaches();
    mCurrentPos = mPageStartPos = mPageEndPos = 0;
}

// Names the place under which a position is saved: with rompath "roms/fc", the top folder gives
// "roms/fc" and the folder "action" gives "roms/fc/action".
std::string DBCachedTextMenu::positionKey() const {
    const std::string rompath = mEmu ? mEmu->rompath : "";
    return mPPath.empty() || mPPath == kTopFolderKey ? rompath : rompath + "/" + mPPath;
}

// Counts on the calling thread, so the new length is in place on return. Null is taken as an empty
// text, which reaches emptyList through a count of 0.
void DBCachedTextMenu::search(const char* text) {
    // The typed text stays out of the log.
    tprintf("search %p\n", static_cast<void*>(mDB));
    mCounts.request();  // this text is the newest
    const std::string typed = text ? text : "";
    if (typed.empty()) {
        applySearch(typed, 0, 0);
        return;
    }
    int count = 0;
    const int rc = countRomList(mDB, mTableName, filter(typed), __LINE__, &count);
    applySearch(typed, rc, count);
}

void DBCachedTextMenu::searchInBackground(const char* text) {
    tprintf("search %p\n", static_cast<void*>(mDB));
    // Taking a ticket comes first, also for an empty text, so that an answer still under way for
    // older text is not adopted later.
    const unsigned ticket = mCounts.request();
    const std::string typed = text ? text : "";
    if (typed.empty()) {
        applySearch(typed, 0, 0);
        return;
    }
    // Pages of the text before are of no use any more.
    mWorkerThread.dropQueued();
    // A job already running is not waited for, which keeps typing responsive; the ticket tells its
    // answer from the newest one.
    mWorkerThread.addWorker(new SearchCountJob(mDB, mTableName, filter(typed), ticket, &mCounts));
}

// This is where a background count reaches the list's fields, so the worker itself does not change
// them.
bool DBCachedTextMenu::takeReports() {
    std::optional<SearchCount> counted = mCounts.take();
    if (!counted) return false;
    applySearch(counted->text, counted->rc, counted->count);
    return true;
}

void DBCachedTextMenu::applySearch(const std::string& text, int rc, int count) {
    mSearchStr = text;
    if (rc != 0) return;
    if (!mSearchStr.empty()) tprintf("search found %d items\n", count);
    if (count == 0) {
        emptyList();
        return;
    }
    // The position is saved before it is reset below; the other way round, zeros would be stored
    // for this folder.
    add2SubWinIdx(gRomIdxs, positionKey(), mCurrentPos, mPageStartPos, mPageEndPos);
    mListNum = count;
    // Clearing comes before queueFetch, so the new job starts with the current cache generations.
    clearCaches();
    mCurrentPos = mPageStartPos = mPageEndPos = 0;
    queueFetch(0, kPageRows);
}

// Works on a row that is in the cache: one not fetched yet is null and nothing is removed.
void DBCachedTextMenu::removeItem(int index) {
    TextMenuItem* row = static_cast<TextMenuItem*>(getItemByIndex(index));
    auto* action = row ? dynamic_cast<EmuAction*>(row->getAction()) : nullptr;
    // Folder rows are refused: their folder would stay on the card.
    if (!action || action->mRomPath.empty() || action->mIsFolder) return;
    const std::string path = action->mRomPath;  // the row may go with the caches
    if (mEmu) removeRomFile(*mEmu, path);
    // A negative result is a failure; 0 rows deleted still goes on to the favourites and recent
    // entries.
    if (deleteRomRowsByPath(mDB, mTableName, path) < 0) {
        tprintf("db exec at %d fail: %s\n", __LINE__, mDB ? sqlite3_errmsg(mDB) : "no database");
        return;
    }
    dropFavouritesOfRom(path);
    removeRecentRom(path);
    gFavoriteChanged = true;
    gRecentListChanged = true;
    // A search list counts what it shows: the search's matches.
    int count = 0;
    if (countRomList(mDB, mTableName, filter(mSearchStr), __LINE__, &count) != 0) return;
    mListNum = count;
    // Rows are cached by position, and a removal shifts those after it: with row 4 gone, the old
    // row 5 is now row 4. The caches are emptied and the page around the cursor is fetched again.
    clearCaches();
    restorePos(mCurrentPos, mPageStartPos, mPageEndPos);
}
