// What a database-backed list shows of a ROM table, counted and read page
// by page: a folder's rows (folders first, then by display name), or the
// ROM files whose initials contain a search text. The text is always bound.
#pragma once

#include "rom_table.h"

#include <sqlite3.h>

#include <string>
#include <vector>

struct RomListFilter {
    std::string folder;          // ppath of a folder listing
    std::string search;          // not empty: a search, the folder unused
    bool chineseTitles = false;  // a search matches cpinyin instead of pinyin
};

// The WHERE condition of the filter and the value of its ?1.
std::string romListCondition(const RomListFilter& filter);
const std::string& romListParam(const RomListFilter& filter);

// The rows the filter selects; 0, or -1 with the failure logged
// "db exec at <tag> fail: <message>" (*count 0 then).
int countRomList(sqlite3* db, const std::string& baseName, const RomListFilter& filter, int tag, int* count);

struct RomPageRow {
    bool complete;  // false: a column held another type; no row is built
    RomRow row;
};

struct RomPage {
    std::vector<RomPageRow> rows;
    int prepareRc = SQLITE_OK;  // not OK: no statement ran, no rows
    int endRc = SQLITE_ROW;     // the step that ended the page short (SQLITE_DONE at the table's end)
};

// At most limit rows from offset on, by one prepared statement.
RomPage readRomPage(sqlite3* db, const std::string& baseName, const RomListFilter& filter, int offset, int limit);
