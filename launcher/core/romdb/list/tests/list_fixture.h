// ROM databases filled row by row for the list tests, with the table and
// its index as the scanner makes them.
#pragma once

#include "devsim.h"
#include "rom_db.h"
#include "rom_db_names.h"
#include "rom_table.h"

#include <string>
#include <vector>

namespace listfix {

// A ROM row of folder ppath with its initials.
inline RomRow rom(const std::string& rompath, const std::string& disp, const std::string& pinyin,
                  const std::string& ppath = kTopFolderKey) {
    RomRow row;
    row.disp = disp;
    row.path = rompath + "/" + (ppath == kTopFolderKey ? "" : ppath + "/") + disp + ".zip";
    row.imgpath = rompath + "/Imgs/" + disp + ".png";
    row.ppath = ppath;
    row.pinyin = pinyin;
    row.cpinyin = "c" + pinyin;
    row.opinyin = "o" + pinyin;
    return row;
}

inline RomRow folder(const std::string& rompath, const std::string& disp) {
    RomRow row = rom(rompath, disp, "");
    row.path = rompath + "/" + disp;
    row.imgpath.clear();
    row.type = kRowFolder;
    return row;
}

// Makes rompath's database hold exactly rows; 0 or -1.
inline int fillRomDb(const std::string& rompath, const std::vector<RomRow>& rows) {
    devsim::makeFolders(rompath);
    sqlite3* db = openRomDb(romDbPath(rompath), RomDbUse::Build);
    if (!db) return -1;
    const std::string base = romDbBaseName(rompath);
    dropRomTable(db, base, 1);  // none yet on a first fill
    int rc = createRomTable(db, base, 2) == SQLITE_OK ? 0 : -1;
    execLogged(db, "BEGIN;", 3);
    {
        RomRowWriter writer(db, base);
        for (const RomRow& row : rows)
            if (rc == 0) rc = writer.insert(row, 4);
    }
    if (rc == 0) rc = createRomListIndex(db, base, 6) == SQLITE_OK ? 0 : -1;
    execLogged(db, "COMMIT;", 5);
    closeRomDb(db);
    return rc;
}

// The rows of rompath's table; -1 when it cannot be counted.
inline int countRows(const std::string& rompath) {
    sqlite3* db = openRomDb(romDbPath(rompath), RomDbUse::Build);
    int count = -1;
    if (db && countRomRows(db, romDbBaseName(rompath), "1", "", 1, &count) != 0) count = -1;
    closeRomDb(db);
    return count;
}

}  // namespace listfix
