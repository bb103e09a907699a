// The work of one page-fetch job of a database-backed list, apart from the
// caches it fills: the list's side (row cache, image cache, the row items)
// sits behind RomPageSink, so the job runs and is tested without a window.
#pragma once

#include "rom_list_query.h"

#include <sqlite3.h>

#include <string>

// Where a job puts what it reads, by list position of its database.
class RomPageSink {
public:
    virtual ~RomPageSink() {}
    // True when the row of index is cached already.
    virtual bool hasRow(int index) = 0;
    // One complete row; favourite when its path stands in the favourites.
    virtual void putRow(int index, const RomRow& row, bool favourite) = 0;
};

struct RomPageRequest {
    sqlite3* db = nullptr;  // borrowed from the list
    std::string baseName;
    RomListFilter filter;
    int start = 0;
    int count = 0;
};

// Skips the cached rows at the start of the window and reads the rest from
// the first missing one with one query; later rows are read and put again
// even when cached. Logs as the list worker always has.
void runRomPageJob(const RomPageRequest& request, RomPageSink& sink);
