// The folder walk of a database build: the ROM folder and one level of its
// subfolders, entries in listing order, kinds as the listing reports them.
#pragma once

#include "catalogue_records.h"

#include <sqlite3.h>

#include <string>

// Walks folder (top level unless inSubfolder) into the table of baseName
// through db, all inside the caller's transaction; rows are written in
// batches, a failing one row by row. Adds the rows written to
// *total and the time spent on them (microseconds) to *spentUs; raises
// sScanningCount once per accepted file. Returns the rows written at this
// level (a subfolder with ROMs counts as one).
int handleDir(const std::string& folder, const std::string& imgFolder, const EmuItem& emu, const std::string& baseName,
              bool inSubfolder, sqlite3* db, int* total, unsigned long* spentUs);
