// The SD card's game folders: under Roms a folder per system with its ROMs
// (the favourites and the recent list lie beside them), under Imgs the
// pictures in the same layout. The macros join a literal at compile time
// (CARD_ROMS_FOLDER "/FC/") for tables of a system's folders.
#pragma once

#define CARD_FOLDER "/mnt/SDCARD"
#define CARD_ROMS_FOLDER CARD_FOLDER "/Roms"
#define CARD_IMGS_FOLDER CARD_FOLDER "/Imgs"

constexpr char kCardFolder[] = CARD_FOLDER;
constexpr char kRomsFolder[] = CARD_ROMS_FOLDER;
constexpr char kImgsFolder[] = CARD_IMGS_FOLDER;
