// The catalogue lists, rebuilt as a whole when the catalogue is read again
// (catalogue_loader.h); indexes into them are stale after a rebuild.
#pragma once

#include "catalogue_records.h"

#include <vector>

extern std::vector<EmuItem> gEmuList;      // the Emus folders, in label order
extern std::vector<EmuItem> gBestEmuList;  // the Best folders, in label order
extern std::vector<AppItem> gAppList;      // built-in and installed apps
extern std::vector<AppItem> gPortList;     // the Ports folders
// Emulators of the built-in game types (position = type - 5) and of the
// retro front end; nothing fills them yet, so every lookup finds no record.
extern std::vector<EmuItem> gBuiltInEmuList;
extern std::vector<EmuItem> gRAList;
