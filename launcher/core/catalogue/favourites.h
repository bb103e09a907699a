// The favourites: favourite2.json, one unformatted JSON object per line in
// order of addition ("label", "launch", "type", and for games "rompath",
// "imgpath", "sublabel"; for apps "sublabel"). The owner of that file: it
// adds lines and drops the lines a rule picks, and keeps every other line
// byte for byte, lines that do not parse too.
#pragma once

#include "card_paths.h"
#include "catalogue_records.h"

#include <cstdio>
#include <string>
#include <vector>

constexpr char kFavouritesFile[] = CARD_ROMS_FOLDER "/favourite2.json";

// Set when the favourites changed; the tabbed window rebuilds the page
// and clears it.
extern bool gFavoriteChanged;

// True when a line of the open favourites file (null: none) has text as one
// of its string values, exactly. Reads from the start.
bool isFavourite(FILE* file, const char* text);

// The line of an app or a port: label, launch, type, sublabel (its description).
std::string favouriteAppLine(const AppItem& app, int type);
// The line of a ROM row: its label, the emulator's launch path, the type,
// the ROM and image paths, the emulator's label.
std::string favouriteRomLine(const std::string& label, const EmuItem& emu, int type, const std::string& rompath,
                             const std::string& imgpath);

// The lines of the file as they stand; 0 (none for a missing file) or -1.
int readFavouriteLines(std::vector<std::string>& lines);
// Appends one line; 0, or -1 with the file left as it was.
int addFavouriteLine(const std::string& line);
// Drops the lines whose "rompath" is rompath (a ROM was deleted): how many,
// or -1 with the file left as it was. Nothing dropped writes nothing.
int dropFavouritesOfRom(const std::string& rompath);
// Drops the lines at these positions of readFavouriteLines (the rows a page
// removed); 0 or -1.
int dropFavouriteLines(const std::vector<size_t>& positions);
// Deletes the file; -1 when there was none or it stayed.
int clearFavourites();
