/*
 * Fills in each emulator's ROM count, one database after another on the calling thread. The file
 * must exist before it is opened, so an emulator without a database gets 0 and none is created;
 * one that cannot be opened also gives 0.
 */
#include "emu_rom_counts.h"

#include "rom_db.h"
#include "rom_db_names.h"
#include "rom_table.h"
#include "zorvik_logger.h"

#include <unistd.h>

namespace {

constexpr int kTagRomCount = 5100;

int romCountOf(const EmuItem& emu) {
    std::string path = romDbPath(emu.rompath);
    if (access(path.c_str(), F_OK) != 0) return 0;
    sqlite3* db = openRomDb(path, RomDbUse::Build);
    tprintf("db: %s\n", path.c_str());
    int count = 0;
    if (db) countRomRows(db, romDbBaseName(emu.rompath), kRomFilesCondition, "", kTagRomCount, &count);
    closeRomDb(db);
    return count;
}

}  // namespace

int read_roms_num(std::vector<EmuItem>& list) {
    tprintf("emulist size = %d\n", static_cast<int>(list.size()));
    for (EmuItem& emu : list) {
        emu.romcount = romCountOf(emu);
        tprintf("%s_roms romsnum = %d\n", romDbBaseName(emu.rompath).c_str(), emu.romcount);
    }
    return 0;
}
