// An emulator's ROM database made ready for a list: opened, counted, and
// built when a folder listing finds no row (from the gameList file, or else
// by walking the ROM folder). Runs on a scanning thread, never on the UI
// thread; each call opens and closes its own connection.
#pragma once

#include "catalogue_records.h"

#include <string>

// The number of rows that the listing of folder key ppath (empty: the top
// folder) or, with a search text, the search will show. A listing that
// finds no row rebuilds the table first and then stores the emulator's ROM
// count; a search never builds. 0 when no database can be opened.
int create_rom_db(EmuItem* emu, const std::string& ppath, const std::string& search);
