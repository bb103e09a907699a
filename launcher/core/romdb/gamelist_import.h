// The gameList import: an XML list of games (path, name and image of each,
// relative to the list's folder) written into an emulator's ROM table in
// one transaction, instead of walking its folder.
#pragma once

#include <sqlite3.h>

// Drops and re-creates the table of name (the ROM folder's base name) in
// db, then inserts one row per listed game whose ROM file exists. With a
// null db nothing is written. A file that is missing, no regular file or
// no XML gives 0, and so does one whose elements nest deeper than a small
// bound, refused before it is parsed (the parser recurses once per level);
// a game without path, name or image ends the import there. Returns the
// rows inserted. Never throws.
int readFromXML(const char* xmlPath, const char* name, sqlite3* db);
