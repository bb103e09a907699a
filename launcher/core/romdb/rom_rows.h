// The rows a folder walk writes: a ROM file with its titles' search keys,
// and a subfolder.
#pragma once

#include "catalogue_records.h"
#include "rom_table.h"

#include <string>

// The initials of text (one byte per code point, Chinese characters by the
// first letter of their pinyin); empty when they cannot be made.
std::string pinyinInitials(const char* text);

// The row of the ROM file name at path, listed in folderKey, its image in
// imgFolder (none when empty). For an emulator of arcade set names the
// search keys are the initials of the English and Chinese titles, where
// both are known.
RomRow romFileRow(const EmuItem& emu, const std::string& imgFolder, const char* name, const std::string& path,
                  const std::string& folderKey);

// The row of a subfolder of the ROM folder: listed at the top, no keys.
RomRow romFolderRow(const std::string& name, const std::string& path);
