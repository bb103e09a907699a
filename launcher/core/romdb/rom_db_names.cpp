/*
 * Derives the database path and the quoted table name from the ROM folder's path by string work
 * alone, so the same folder leads to the same file and table.
 */
#include "rom_db_names.h"

std::string romDbBaseName(const std::string& rompath) {
    std::string path = rompath;
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string romDbPath(const std::string& rompath, int generation) {
    std::string folder = rompath;
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::string path = folder + "/" + romDbBaseName(rompath) + "_cache";
    if (generation > 0) path += std::to_string(generation);
    return path + ".db";
}

std::string quotedIdentifier(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        // Doubling keeps a quote in the name from ending the identifier early: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string romTableRef(const std::string& baseName) { return quotedIdentifier(baseName + "_roms"); }
