// The ROM count of each emulator, read from the databases that exist; no
// database is built here.
#pragma once

#include "catalogue_records.h"

#include <vector>

// Stores in every emulator of list the number of ROM file rows (folder rows
// left out) of its database; 0 when it has none or its table cannot be
// read. Returns 0.
int read_roms_num(std::vector<EmuItem>& list);
