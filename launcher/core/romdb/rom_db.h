// Connections to a ROM database. Every connection waits for a busy
// database instead of failing at once; a list's connection is shared by the
// UI thread and the list's worker, so it is opened serialized. A file that
// opens but is no database, or is damaged, is a cache gone bad: it is
// deleted and an empty database made in its place.
#pragma once

#include <sqlite3.h>

#include <string>

enum class RomDbUse {
    Build,  // one thread: a scanning job
    List,   // shared by the UI thread and a worker (SQLITE_OPEN_FULLMUTEX)
};

// How long a statement waits for another connection's lock.
constexpr int kRomDbBusyTimeoutMs = 3000;
// A list's page cache, in KiB. The files sit in the page cache of the
// system anyway, and a search keeps one connection per emulator open: at
// SQLite's default of 2 MB each they would hold most of every database.
constexpr int kRomDbListCacheKiB = 64;

// Opens path for reading and writing, created when missing. A file that
// fails to open or is no database is deleted and opened again; null when
// that fails too. Logs as the database build does.
sqlite3* openRomDb(const std::string& path, RomDbUse use);

// True for the result codes of a file that is no database or is corrupt.
bool isDamagedDbCode(int rc);

// Closes *db, deletes the file and opens an empty database in its place;
// 0, or -1 with *db null.
int recreateRomDb(sqlite3** db, const std::string& path, RomDbUse use);

// Closes a connection; null is fine.
void closeRomDb(sqlite3* db);

// Flushes every file system after a build or import (sync()). It flushes
// the whole machine, so the benchmarks time it apart.
extern void (*gRomDbFlush)();
