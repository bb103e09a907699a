/*
 * Presents the matches from several databases as one continuous list. Finding the sources yields
 * open connections with their counts, and the list's length is the sum. A position in the whole
 * list is translated into a source and a position within it, both for queueing page jobs and for
 * reading the caches. Background results wait in mFound until takeReports swaps them in;
 * clearSources stops the jobs before closing connections.
 */
#include "multi_db_cached_text_menu.h"

#include "db_cache_worker.h"
#include "list_fetch.h"
#include "rom_db.h"
#include "zorvik_logger.h"

#include <algorithm>

namespace {

constexpr int kPageRows = 5;
constexpr int kListTop = 80;

}  // namespace

MultiDBCachedTextMenu::MultiDBCachedTextMenu(std::string search)
    : DBListMenu("skin/list-item-2line-short-bg-f.png", "skin/list-item-2line-short-bg-n.png", kPageRows, 0,
                 kPageRows) {
    tprintf("MultiDBCachedTextMenu str = (%zu bytes)\n", search.size());
    mSearchStr = std::move(search);
    // A restored search opens and counts its databases right here; without a text the list starts
    // with no sources.
    if (!mSearchStr.empty()) {
        prepare();
        fetchFirstPage();
    }
    mDrawStatThumb = false;
    mItemNumPerPage = kPageRows;
    mRect = {580, kListTop, 680, 582};  // the rows end 10 px before the screen's edge
    // Five rows have four gaps between them: with a spacing of 0, 582 / 5 gives 116 in whole
    // pixels.
    mItemHeight = (582 - 4 * mYSpaceInList) / kPageRows;
}

MultiDBCachedTextMenu::~MultiDBCachedTextMenu() { clearSources(); }

// Adds one source without changing mListNum, so sumSources must run before the new rows count.
// Returns 0 when nothing matched.
int MultiDBCachedTextMenu::openDB(EmuItem* emu, int menuType, int index) {
    DBSearchSource source;
    if (!openSearchSource(sourceCandidate(emu, menuType, index), mSearchStr, &source)) return 0;
    mSources.push_back(source);
    return source.num;
}

void MultiDBCachedTextMenu::prepare() {
    if (!mSearchStr.empty()) {
        FoundSources found = findSources(catalogueCandidates(), mSearchStr);
        // This copies the connection pointers, so found is emptied next; otherwise its destructor
        // would close connections the list has just taken.
        mSources.insert(mSources.end(), found.sources.begin(), found.sources.end());
        found.sources.clear();  // the list owns them now
    }
    sumSources();
}

void MultiDBCachedTextMenu::sumSources() {
    // Summed from zero, so calling it again does not count a source twice.
    mListNum = 0;
    for (const DBSearchSource& source : mSources) mListNum += source.num;
}

void MultiDBCachedTextMenu::searchInBackground(const char* text) {
    const unsigned ticket = mFound.request();
    const std::string typed = text ? text : "";
    if (typed.empty()) {
        // This also makes the ticket above outdated, so a search still running cannot refill the
        // emptied list.
        clearSources();
        mSearchStr = typed;
        return;
    }
    // Pages of the text before are of no use any more.
    mWorkerThread.dropQueued();
    // The candidates are gathered now, on the calling thread, and the job works from that copy.
    // The current sources stay on show until the answer is taken.
    mWorkerThread.addWorker(new SourceSearchJob(catalogueCandidates(), typed, ticket, &mFound));
}

bool MultiDBCachedTextMenu::takeReports() {
    std::optional<FoundSources> found = mFound.take();
    if (!found) return false;
    // Must come before the swap: afterwards it would close the connections just found. It also
    // leaves mSources empty, so the swap hands found nothing to close.
    clearSources();
    mSearchStr = found->text;
    mSources.swap(found->sources);
    sumSources();
    fetchFirstPage();
    return true;
}

void MultiDBCachedTextMenu::fetchFirstPage() {
    // Asks for no more rows than exist: with 3 matches at position 0 the count is 3, not 5.
    fetchRows({mCurrentPos, std::min(kPageRows, mListNum - mCurrentPos)}, "fetchForward");
}

// The index keeps apart two emulators whose databases share a base name: index 3 and name "fc" end
// the prefix with "_3_fc".
std::string MultiDBCachedTextMenu::sourcePrefix(const DBSearchSource& source) const {
    return mKeyPrefix + "_" + std::to_string(source.index) + "_" + source.name;
}

// A range may span sources: with counts 4 and 10, rows 2 to 6 are the last two of the first source
// and the first three of the second. Each job gets positions within its own source, and keyOf must
// build the same keys to find the rows.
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

// The caches are left filled; their keys carry the search text, so old rows do not turn up under a
// different one.
void MultiDBCachedTextMenu::clearSources() {
    mFound.request();  // sources being found are for a text gone by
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
    // With counts 4 and 10, index 6 is position 2 of the second source. An index outside the list
    // gives false, and the lookups then return null.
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
    ListMenu::restorePos(currpos, pagestart, pageend);
    // Passes the page start asked for along with the one held after ListMenu's restore.
    const FetchRange range = restoreFetch(pagestart, mPageStartPos, mPageEndPos, mListNum, kPageRows);
    fetchRows(range, "restorePos");
}
