/*
 * Searches the ROM databases of many emulators at once and shows their matches as one long list.
 * prepare opens a connection per emulator and keeps those with matches in mSources; the list is
 * these sources laid end to end. Rows are read by jobs on the worker thread, which fill the base
 * class's caches under keys that keyOf can rebuild from a list position. Drawing then only looks
 * rows up. The jobs borrow the connections, so clearSources has to stop them before it closes
 * anything.
 */
#include "multi_db_cached_text_menu.h"

#include "catalogue_lists.h"
#include "db_cache_worker.h"
#include "list_fetch.h"
#include "rom_db.h"
#include "rom_db_names.h"
#include "rom_list_query.h"
#include "window_types.h"
#include "zorvik_logger.h"

#include <sys/time.h>

#include <algorithm>

namespace {

constexpr int kPageRows = 5;
constexpr int kListTop = 80;

long nowMs() {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    return tv.tv_sec * 1000L + tv.tv_usec / 1000;
}

}  // namespace

MultiDBCachedTextMenu::MultiDBCachedTextMenu(std::string search)
    : DBListMenu("skin/list-item-2line-short-bg-f.png", "skin/list-item-2line-short-bg-n.png", kPageRows, 0,
                 kPageRows) {
    // The size is read before the string is moved away on the next line.
    tprintf("MultiDBCachedTextMenu str = (%zu bytes)\n", search.size());
    mSearchStr = std::move(search);
    if (!mSearchStr.empty()) {
        prepare();
        // The count is clipped to the matches: with 3 found and position 0 it asks for 3 rows, not
        // 5.
        fetchRows({mCurrentPos, std::min(kPageRows, mListNum - mCurrentPos)}, "fetchForward");
    }
    mDrawStatThumb = false;
    mItemNumPerPage = kPageRows;
    mRect = {580, kListTop, 700, 582};
    // Integer division: with a spacing of 0, 582 / 5 gives rows of 116 pixels and leaves 2 over.
    mItemHeight = (582 - 4 * mYSpaceInList) / kPageRows;
}

// Runs while the base class's worker thread and caches still exist, so waiting for the jobs works
// here.
MultiDBCachedTextMenu::~MultiDBCachedTextMenu() { clearSources(); }

int MultiDBCachedTextMenu::openDB(EmuItem* emu, int menuType, int index) {
    // An emulator listed by its gameList alone has no ROM folder, and so
    // no database: opening would make one beside the root.
    if (emu->rompath.empty()) return 0;
    const std::string name = romDbBaseName(emu->rompath);
    sqlite3* db = openRomDb(romDbPath(emu->rompath), RomDbUse::List);
    if (!db) return 0;
    RomListFilter filter;
    filter.search = mSearchStr;
    filter.chineseTitles = searchesChineseTitles(*emu);
    int count = 0;
    // A failed count and an empty result are treated alike: the connection is closed at once and
    // no source is added.
    if (countRomList(db, name, filter, __LINE__, &count) != 0 || count <= 0) {
        closeRomDb(db);
        return 0;
    }
    // From here mSources owns the connection. It also keeps the emu pointer that the jobs use, so
    // the global emulator lists must not move their elements while a source exists.
    mSources.push_back({db, name, count, emu, menuType, index});
    tprintf("%s %d items\n", name.c_str(), count);
    return count;
}

// Appends to mSources without emptying it, so a second call needs clearSources first or each match
// would be listed twice.
void MultiDBCachedTextMenu::prepare() {
    if (!mSearchStr.empty()) {
        const long start = nowMs();
        int index = 0;
        for (size_t i = 0; i < gBuiltInEmuList.size(); ++i, ++index) {
            const int found = openDB(&gBuiltInEmuList[i], MENU_ARCADE + static_cast<int>(i), index);
            if (found > 0) tprintf("%s have %d items\n", gBuiltInEmuList[i].rompath.c_str(), found);
        }
        // The index runs on from the built-in list and counts emulators without matches too: after
        // 4 built-in ones the first here gets 4.
        for (EmuItem& emu : gEmuList) {
            const int found = openDB(&emu, MENU_EMU_ROMS, index++);
            if (found > 0) tprintf("%s have %d items\n", emu.rompath.c_str(), found);
        }
        tprintf("prepare cost %dms\n", static_cast<int>(nowMs() - start));
    }
    mListNum = 0;
    for (const DBSearchSource& source : mSources) mListNum += source.num;
}

// The index keeps two emulators apart whose ROM folders share a base name. Jobs and keyOf must
// both use this prefix, or cached rows are not found.
std::string MultiDBCachedTextMenu::sourcePrefix(const DBSearchSource& source) const {
    return mKeyPrefix + "_" + std::to_string(source.index) + "_" + source.name;
}

void MultiDBCachedTextMenu::prepareBGWorkers(int first, int number) {
    std::vector<int> counts;
    for (const DBSearchSource& source : mSources) counts.push_back(source.num);
    for (const SourceFetch& job : splitFetch(counts, {first, number})) {
        const DBSearchSource& source = mSources[job.source];
        mWorkerThread.addWorker(new DBCacheWorker(source.db, source.name, sourcePrefix(source), mPPath, mSearchStr,
                                                  job.start, job.count, source.type, &mItemCache, &mImgCache,
                                                  source.emu));
    }
}

void MultiDBCachedTextMenu::clearSources() {
    // The jobs borrow the connections: none may run once they close.
    mWorkerThread.dropQueuedAndWait();
    for (DBSearchSource& source : mSources) closeRomDb(source.db);
    mSources.clear();
    mListNum = 0;
    mCurrentPos = mPageStartPos = mPageEndPos = 0;
}

bool MultiDBCachedTextMenu::keyOf(int index, std::string* key) const {
    std::vector<int> counts;
    for (const DBSearchSource& source : mSources) counts.push_back(source.num);
    size_t source = 0;
    int local = 0;
    // With sources of 3 and 4 rows, position 5 is local row 2 of the second source.
    if (!locateFetch(counts, index, &source, &local)) return false;
    *key = rowCacheKey(sourcePrefix(mSources[source]), mSearchStr, local);
    return true;
}

void* MultiDBCachedTextMenu::getItemByIndex(int index) {
    std::string key;
    return keyOf(index, &key) ? heldRow(key) : nullptr;
}

const char* MultiDBCachedTextMenu::getImgByIndex(int index) {
    std::string key;
    return keyOf(index, &key) ? heldImage(key) : nullptr;
}

void MultiDBCachedTextMenu::fetchRows(FetchRange range, const char* what) {
    tprintf("%s prepareBGWorkers index=%d, lenreq=%d\n", what, range.start, range.count);
    prepareBGWorkers(range.start, range.count);
}

void MultiDBCachedTextMenu::restorePos(int currpos, int pagestart, int pageend) {
    // The base class goes first because restoreFetch takes the page bounds as they stand after it,
    // beside the pagestart asked for.
    ListMenu::restorePos(currpos, pagestart, pageend);
    const FetchRange range = restoreFetch(pagestart, mPageStartPos, mPageEndPos, mListNum, kPageRows);
    fetchRows(range, "restorePos");
}
