// ROM files by extension: the built-in game type of a file, the files the
// file browser lists, and the catalogue emulator that takes an extension.
#pragma once

#include "catalogue_records.h"

// The built-in game type (window_types.h, MENU_FC to MENU_PS) whose
// extension begins the name's suffix (from its last "."), case ignored;
// -1 for none. Never 5, 6 or 15.
int getFileType(const char* name);

// 1 when the file browser lists the regular file name (at path): a ROM of
// a built-in type or of a catalogue emulator's extlist, an upgrade package,
// a licence text, or a time zone file; else 0.
int file_filter(const char* name, const char* path);

// The first emulator of gEmuList (label order) with an extension that
// begins the text after the path's last "."; null for none.
EmuItem* emulatorForFile(const char* path);

// The image folder of a built-in game type, ending in "/"; null for none.
const char* builtInImageFolder(int type);
