// Where an emulator's ROM database lies and what its table is called: the
// file "<rompath>/<base>_cache7.db" with the table "<base>_roms", base being
// the ROM folder's last component.
#pragma once

#include <string>

// The cache generation in every database name; older generations are only
// ever deleted.
constexpr int kRomDbGeneration = 7;

// The last component of rompath, one trailing '/' ignored; a path without
// '/' whole.
std::string romDbBaseName(const std::string& rompath);
// "<rompath>/<base>_cache<generation>.db"; generation 0 gives the name
// without a number.
std::string romDbPath(const std::string& rompath, int generation = kRomDbGeneration);
// name as an SQL identifier: in double quotes, inner quotes doubled.
std::string quotedIdentifier(const std::string& name);
// The quoted name of the base name's table, "<base>_roms".
std::string romTableRef(const std::string& baseName);
