/*
 * Gives the number of rows a folder or a search has in an emulator's ROM database. When a folder
 * listing finds none, the database is filled first: from the gameList if that yields anything,
 * else by a walk of the ROM folder, which makes the table anew. The connection is opened and
 * closed within the one call.
 */
#include "rom_db_build.h"

#include "gamelist_import.h"
#include "log_clock.h"
#include "rom_count.h"
#include "rom_db.h"
#include "rom_db_names.h"
#include "rom_scanner.h"
#include "rom_table.h"
#include "scan_state.h"
#include "zorvik_logger.h"

#include <unistd.h>

namespace {

constexpr int kTagCount = 5200;
constexpr int kTagDrop = 5058;
constexpr int kTagCreate = 5074;
constexpr int kTagTransaction = 5080;

// The expected total of the build, unless the caller set one already.
void setTotalOnce(const std::string& rompath) {
    int none = 0;
    sTotalCount.compare_exchange_strong(none, CountNumber(rompath));
}

void walkFolder(const EmuItem& emu, const std::string& base, sqlite3* db) {
    setTotalOnce(emu.rompath);
    dropRomTable(db, base, kTagDrop);
    createRomTable(db, base, kTagCreate);
    tprintf("read from %s\n", emu.rompath.c_str());
    auto start = LogClock::now();
    execLogged(db, "BEGIN TRANSACTION;", kTagTransaction);
    int total = 0;
    unsigned long spentUs = 0;
    handleDir(emu.rompath, emu.imgpath, emu, base, false, db, &total, &spentUs);
    // Made after the walk, so the inserts need not keep the index up to date, and before the
    // transaction ends.
    createRomListIndex(db, base, kTagCreate);
    execLogged(db, "END TRANSACTION;", kTagTransaction);
    tprintf("%d items added cost %ldms\n", total, static_cast<long>(spentUs / 1000));
    gRomDbFlush();
    // Taken after the flush, so it covers the index, the commit and the flush too.
    tprintf("total cost %ldms\n", msSince(start));
}

}  // namespace

int create_rom_db(EmuItem* emu, const std::string& ppath, const std::string& search) {
    auto start = LogClock::now();
    const std::string base = romDbBaseName(emu->rompath);
    const std::string dbPath = romDbPath(emu->rompath);
    const std::string folderKey = ppath.empty() ? kTopFolderKey : ppath;
    sqlite3* db = openRomDb(dbPath, RomDbUse::Build);
    if (!db) {
        if (search.empty()) {
            setTotalOnce(emu->rompath);
            tprintf("readFromFS nil db\n");
        }
        return 0;
    }
    int count = 0;
    int rc = SQLITE_OK;
    if (!search.empty()) {
        // A search only counts. Finding nothing starts no build, since a text without a match does
        // not mean an empty table.
        countRomRows(db, base, romSearchCondition(searchesChineseTitles(*emu)), search, kTagCount, &count, &rc);
    } else {
        countRomRows(db, base, kFolderCondition, folderKey, kTagCount, &count, &rc);
        // A damaged cache is built again from scratch.
        if (isDamagedDbCode(rc) && recreateRomDb(&db, dbPath, RomDbUse::Build) != 0) return 0;
    }
    int result = count;
    if (count <= 0) {
        tprintf("count %d item from db cost %ld ms ppath %s\n", count, msSince(start), folderKey.c_str());
        result = 0;
    }
    if (count <= 0 && search.empty()) {
        // The walk runs only when the import returns 0 or less.
        if (readFromXML(emu->gamelist.c_str(), base.c_str(), db) <= 0) walkFolder(*emu, base, db);
        int roms = 0;
        // Replaced only when the count worked, so a failed query leaves the old number.
        if (countRomRows(db, base, kRomFilesCondition, "", kTagCount, &roms) == 0) emu->romcount = roms;
        // The result is for this folder, not the whole table: a build that adds 40 ROMs still
        // gives 0 for a folder key that has no rows.
        countRomRows(db, base, kFolderCondition, folderKey, kTagCount, &result);
    }
    tprintf("rc is %d , close db %p\n", result, static_cast<void*>(db));
    closeRomDb(db);
    tprintf("prepare db in phase2 cost %ld ms\n", msSince(start));
    return result;
}
