// Fixture ROM folders in the simulated device and the rows their database
// holds, read back through SQLite.
#pragma once

#include "catalogue_records.h"
#include "devsim.h"
#include "rom_db.h"
#include "rom_db_names.h"
#include "rom_table.h"

#include <algorithm>
#include <string>
#include <vector>

namespace romfix {

inline EmuItem emulator(const std::string& rompath, std::vector<std::string> extlist = {}) {
    EmuItem emu;
    emu.label = "Test";
    emu.rompath = rompath;
    emu.imgpath = rompath + "/Imgs";
    emu.extlist = std::move(extlist);
    return emu;
}

inline void touch(const std::string& path) { devsim::writeFile(path, "rom"); }

// The rows in id order, as the table holds them.
inline std::vector<RomRow> rows(const std::string& rompath, const std::string& where = "1") {
    std::vector<RomRow> out;
    sqlite3* db = openRomDb(romDbPath(rompath), RomDbUse::Build);
    if (!db) return out;
    std::string sql = "SELECT * FROM " + romTableRef(romDbBaseName(rompath)) + " WHERE " + where + " ORDER BY id;";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        RomRow row;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            if (readRomRow(stmt, &row) == 0) out.push_back(row);
    }
    sqlite3_finalize(stmt);
    closeRomDb(db);
    return out;
}

// The display names of rows, sorted, for comparisons that ignore the
// listing order.
inline std::vector<std::string> sortedNames(const std::vector<RomRow>& list) {
    std::vector<std::string> names;
    for (const RomRow& row : list) names.push_back(row.disp);
    std::sort(names.begin(), names.end());
    return names;
}

// The CREATE statement SQLite keeps for the table.
inline std::string tableSql(const std::string& rompath) {
    std::string out;
    sqlite3* db = openRomDb(romDbPath(rompath), RomDbUse::Build);
    sqlite3_stmt* stmt = nullptr;
    if (db && sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type='table' AND name=?1;", -1, &stmt,
                                 nullptr) == SQLITE_OK) {
        bindText(stmt, 1, romDbBaseName(rompath) + "_roms");
        if (sqlite3_step(stmt) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    closeRomDb(db);
    return out;
}

}  // namespace romfix
