/*
 * Carries one window of database rows into a list's caches. The constructor fills the request and
 * notes both cache generations; work hands the request to runRomPageJob with this object as the
 * sink, which answers through hasRow and putRow; notify then asks for a redraw. The connection,
 * both caches and the emulator are borrowed, so they must outlive the job.
 */
#include "db_cache_worker.h"

#include "emu_action.h"
#include "lang.h"
#include "list_fetch.h"
#include "list_rows.h"
#include "skin.h"
#include "titledb.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <cstring>

void (*gDBCacheWorkerBeforePut)() = nullptr;

DBCacheWorker::DBCacheWorker(sqlite3* db, const std::string& table, const std::string& keyPrefix,
                             const std::string& ppath, const std::string& search, int start, int count, int winType,
                             LRUCache* itemCache, LRUCache* imgCache, EmuItem* emu)
    : mKeyPrefix(keyPrefix),
      mWinType(winType),
      mItemCache(itemCache),
      mImgCache(imgCache),
      mEmu(emu),
      mLanguage(getSystemLanguage()),
      mItemGeneration(itemCache->generation()),
      mImgGeneration(imgCache->generation()) {
    mRequest.db = db;
    mRequest.baseName = table;
    mRequest.filter.folder = ppath;
    mRequest.filter.search = search;
    mRequest.filter.chineseTitles = emu && searchesChineseTitles(*emu);
    mRequest.start = start;
    mRequest.count = count;
}

void DBCacheWorker::work() { runRomPageJob(mRequest, *this); }

void DBCacheWorker::notify() { postEventCode(EVENT_REFRESH); }

// The key includes the search text, so a row cached for another text does not count as present.
// The pointer is compared with null and not followed.
bool DBCacheWorker::hasRow(int index) {
    return mItemCache->get(rowCacheKey(mKeyPrefix, mRequest.filter.search, index)) != nullptr;
}

void DBCacheWorker::putRow(int index, const RomRow& row, bool favourite) {
    const bool searching = !mRequest.filter.search.empty();
    std::string label = row.disp;
    // A null or empty title keeps the database's own name as the label.
    if (mEmu && mEmu->shortname) {
        const char* title = GetGameName(mLanguage.c_str(), row.disp.c_str());
        if (title && *title) label = title;
    }
    TextMenuItem* item;
    if (row.type != kRowRom) {
        auto* action =
            new EmuAction(mEmu, label.c_str(), row.path.c_str(), row.imgpath.c_str(), mWinType, false, row.type, -1);
        // The label may be a translated title, so the folder's stored name travels separately.
        action->mFolderName = row.disp;
        item = new TextMenuItem(label.c_str(), icon_folder, action, true);
    } else {
        auto* action = new EmuAction(mEmu, label.c_str(), row.path.c_str(), row.imgpath.c_str(), mWinType, true, 0, -1);
        // A search result shows its emulator's label as a second line in place of the game icon;
        // with no emulator that line is empty.
        item = new TextMenuItem(label.c_str(), searching ? nullptr : icon_game, action, true);
        item->subtext = mEmu ? mEmu->label : "";
        item->havesubtext = searching;
        item->favourite = favourite;
    }
    // The row carries the same kind of initials that the request's filter was told to search.
    item->py = mRequest.filter.chineseTitles ? row.cpinyin : row.pinyin;
    item->filename = row.disp;
    item->opy = row.opinyin;

    if (gDBCacheWorkerBeforePut) gDBCacheWorkerBeforePut();
    const std::string key = rowCacheKey(mKeyPrefix, mRequest.filter.search, index);
    // A search, clear or removal since the job was made renumbered the
    // list: its rows are dropped, not shown under new positions.
    if (mItemCache->putIfGeneration(key, item, mItemGeneration) != 0) return;
    // The key carries the typed text: the position stands for it.
    tprintf("put %s %d to cache , type=%d, path =%s, py=%s\n", mKeyPrefix.c_str(), index, row.type, row.path.c_str(),
            item->py.c_str());
    // Reached once the row itself was accepted. The cache gets its own copy of the path, since row
    // belongs to the caller; a row without an image leaves no entry, and its image lookup gives
    // null.
    if (!row.imgpath.empty()) mImgCache->putIfGeneration(key, strdup(row.imgpath.c_str()), mImgGeneration);
}
