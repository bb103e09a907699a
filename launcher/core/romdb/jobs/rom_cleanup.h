// "Refresh Roms" and the factory reset: every ROM database deleted, so the
// next listing builds it again. Files are deleted by file-system calls; no
// folder name reaches a command interpreter.
#pragma once

// Where a card of another platform keeps the databases.
constexpr char kOtherPlatformDbFolder[] = "/mnt/P2EXT/.dbs";

// Deletes the database files of every generation in the ROM folders of
// gEmuList and gBestEmuList, or, on a card of another platform, empties
// kOtherPlatformDbFolder without following any link. Syncs; returns 1.
int removeAllDBFiles();

// removeAllDBFiles, the built-in emulators' key configuration files and
// the remembered list positions. Returns 54, the window code that closes
// the progress pop-up running it (a GeneralAction callback; data unused).
int removeDBAndKeymap(void* data);
