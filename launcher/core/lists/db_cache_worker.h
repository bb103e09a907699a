// One page-fetch job of a database-backed list: reads a window of rows on
// the list's "bgworker" thread, turns each into a row with its EmuAction,
// puts rows and image paths into the list's caches and asks the UI thread
// to redraw (EVENT_REFRESH).
#pragma once

#include "cache.h"
#include "catalogue_records.h"
#include "rom_page_job.h"

#include <sqlite3.h>

#include <string>

class DBCacheWorker : public BGWorker, private RomPageSink {
public:
    // Everything the job needs is copied or read now, on the UI thread:
    // the texts, the language, the caches' generations.
    DBCacheWorker(sqlite3* db, const std::string& table, const std::string& keyPrefix, const std::string& ppath,
                  const std::string& search, int start, int count, int winType, LRUCache* itemCache, LRUCache* imgCache,
                  EmuItem* emu);

    void work() override;
    void notify() override;

private:
    bool hasRow(int index) override;
    void putRow(int index, const RomRow& row, bool favourite) override;

    RomPageRequest mRequest;
    std::string mKeyPrefix;
    int mWinType;
    LRUCache* mItemCache;  // the list's, not owned
    LRUCache* mImgCache;
    EmuItem* mEmu;  // not owned
    std::string mLanguage;
    unsigned mItemGeneration;
    unsigned mImgGeneration;
};

// Null; a test holds a job here, between its read and each put.
extern void (*gDBCacheWorkerBeforePut)();
