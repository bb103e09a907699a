#include "rom_db.h"

#include "zorvik_logger.h"

#include <unistd.h>

void (*gRomDbFlush)() = sync;

namespace {

sqlite3* openOnce(const std::string& path, RomDbUse use, int* rc) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    flags |= use == RomDbUse::List ? SQLITE_OPEN_FULLMUTEX : SQLITE_OPEN_NOMUTEX;
    sqlite3* db = nullptr;
    *rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (*rc != SQLITE_OK) return db;
    sqlite3_busy_timeout(db, kRomDbBusyTimeoutMs);
    if (use == RomDbUse::List) {
        // Its statements are few and small; SQLite's spare allocator would
        // hold ~120 KB for each of the connections a search keeps open.
        sqlite3_db_config(db, SQLITE_DBCONFIG_LOOKASIDE, nullptr, 0, 0);
        const std::string cacheSize = "PRAGMA cache_size=-" + std::to_string(kRomDbListCacheKiB) + ";";
        sqlite3_exec(db, cacheSize.c_str(), nullptr, nullptr, nullptr);
    }
    // Opening reads nothing; the schema read shows a file that is no
    // database. Only such a file counts as a failed open: a busy or
    // unreadable one is left alone, its statements fail and are logged.
    int check = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    if (isDamagedDbCode(check)) *rc = check;
    return db;
}

}  // namespace

bool isDamagedDbCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void closeRomDb(sqlite3* db) {
    if (db) sqlite3_close_v2(db);
}

int recreateRomDb(sqlite3** db, const std::string& path, RomDbUse use) {
    closeRomDb(*db);
    unlink(path.c_str());
    int rc = SQLITE_OK;
    *db = openOnce(path, use, &rc);
    tprintf("open again %s : %s\n", path.c_str(), *db ? sqlite3_errmsg(*db) : sqlite3_errstr(rc));
    if (rc == SQLITE_OK) return 0;
    closeRomDb(*db);
    *db = nullptr;
    return -1;
}

sqlite3* openRomDb(const std::string& path, RomDbUse use) {
    int rc = SQLITE_OK;
    sqlite3* db = openOnce(path, use, &rc);
    if (rc == SQLITE_OK) return db;
    tprintf("open db %s fail: %s\n", path.c_str(), db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    if (recreateRomDb(&db, path, use) != 0) return nullptr;
    return db;
}
