// Deleting a ROM from its list: the file, its row, and its favourites and
// recent entry. Only a ROM file of the emulator's own folders is deleted,
// whatever path the row holds.
#pragma once

#include "catalogue_records.h"

#include <sqlite3.h>

#include <string>

// Deletes the ROM file at path when it is a regular file whose real path
// lies in the emulator's ROM folder or its gameList's folder, then its rows
// in db, its favourites lines and its first recent entry (the change flags
// set). A file already gone only loses its rows and entries. Folder rows
// (type not 0) and files elsewhere are refused: -1 and nothing changed.
// 0 on success.
int deleteRom(sqlite3* db, const EmuItem& emu, const std::string& path, int type);

// Whether path names a regular file whose real path lies inside one of
// the emulator's folders (above).
bool romFileOfEmulator(const EmuItem& emu, const std::string& path, std::string* realPath);
