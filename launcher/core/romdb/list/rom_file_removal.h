// Deleting a ROM file from a list. The path comes from a database row, so
// it is trusted only as far as it leads into the emulator's own folders.
#pragma once

#include "catalogue_records.h"

#include <string>

// Deletes the file at path when its real path is a regular file inside
// emu's ROM folder or the folder of its gameList file; 0, or -1 with
// nothing deleted (folders, links leading out, missing files).
int removeRomFile(const EmuItem& emu, const std::string& path);
