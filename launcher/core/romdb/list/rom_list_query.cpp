/*
 * Turns a filter into a condition and the text for its ?1, and uses the same pair to count the
 * rows and to read a page of them, so both select alike. A non-empty search text decides both
 * halves.
 */
#include "rom_list_query.h"

#include "rom_db_names.h"

std::string romListCondition(const RomListFilter& filter) {
    return filter.search.empty() ? std::string(kFolderCondition) : romSearchCondition(filter.chineseTitles);
}

const std::string& romListParam(const RomListFilter& filter) {
    return filter.search.empty() ? filter.folder : filter.search;
}

int countRomList(sqlite3* db, const std::string& baseName, const RomListFilter& filter, int tag, int* count) {
    return countRomRows(db, baseName, romListCondition(filter), romListParam(filter), tag, count);
}

RomPage readRomPage(sqlite3* db, const std::string& baseName, const RomListFilter& filter, int offset, int limit) {
    RomPage page;
    const std::string sql = "SELECT * FROM " + romTableRef(baseName) + " WHERE " + romListCondition(filter) +
                            " ORDER BY type DESC, disp ASC LIMIT ?2 OFFSET ?3;";
    sqlite3_stmt* stmt = nullptr;
    page.prepareRc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    if (page.prepareRc != SQLITE_OK) return page;
    bindText(stmt, 1, romListParam(filter));
    sqlite3_bind_int(stmt, 2, limit);
    sqlite3_bind_int(stmt, 3, offset);
    // A full page stops before another step and leaves endRc at SQLITE_ROW. With limit 6 and 2
    // rows left, the third step ends it.
    while (static_cast<int>(page.rows.size()) < limit) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) {
            page.endRc = rc;
            break;
        }
        RomPageRow row;
        // A rejected row still takes its place, so those after it keep their positions.
        row.complete = readRomRow(stmt, &row.row) == 0;
        page.rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return page;
}
