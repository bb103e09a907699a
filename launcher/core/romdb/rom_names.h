// What a ROM folder's file names mean: which files a listing shows, which
// the progress count takes, and the display name of a ROM.
#pragma once

#include "catalogue_records.h"

#include <string>

// Longest display name in bytes, before the cut at the last '.'.
constexpr size_t kDisplayNameMax = 127;

// True when the folder walk leaves out the regular file name at entryPath:
// BIOS files of an emulator that hides them, the Neo Geo BIOS sets, licence
// texts, saves and databases, a .bin beside its .cue, and extensions the
// emulator does not take.
bool skippedRomFile(const EmuItem& emu, const char* name, const std::string& entryPath);

// The file name cut to at most kDisplayNameMax bytes on a character
// boundary, then at its last '.'.
std::string romDisplayName(const char* name);

// Whether a file name counts as a ROM for the progress total; dir is not
// used.
bool count_filter(const char* name, const char* dir);

// True when the text from the last '.' of name begins with ".zip" in any
// letter case.
bool hasZipExtension(const char* name);
