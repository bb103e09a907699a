/*
 * Removes a ROM's file first and its traces in the table, the favourites and the recent list only
 * afterwards, so a refused or failed deletion leaves the lists as they were. An existing path must
 * resolve to a regular file inside the emulator's folders; a path already gone skips that check.
 */
#include "rom_removal.h"

#include "favourites.h"
#include "recent_list.h"
#include "rom_db_names.h"
#include "rom_table.h"
#include "zorvik_logger.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

std::string realPathOf(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    std::string out = real ? real : "";
    free(real);
    return out;
}

bool inside(const std::string& real, const std::string& folder) {
    std::string top = realPathOf(folder);
    // Without this test an unresolved folder would become "/" below and seem to hold every path.
    if (top.empty()) return false;
    // The slash ends the prefix at a folder boundary, so /Roms/FC does not take in
    // /Roms/FC2/a.zip.
    if (top != "/") top += "/";
    return real.compare(0, top.size(), top) == 0;
}

}  // namespace

bool romFileOfEmulator(const EmuItem& emu, const std::string& path, std::string* realPath) {
    *realPath = realPathOf(path);
    struct stat st;
    if (realPath->empty() || stat(realPath->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (!emu.rompath.empty() && inside(*realPath, emu.rompath)) return true;
    size_t slash = emu.gamelist.rfind('/');
    return slash != std::string::npos && inside(*realPath, emu.gamelist.substr(0, slash + 1));
}

int deleteRom(sqlite3* db, const EmuItem& emu, const std::string& path, int type) {
    if (type != kRowRom) {
        tprintf("remove rom %s refused: a folder\n", path.c_str());
        return -1;
    }
    struct stat st;
    // lstat still finds a dangling link, so only a missing path counts as gone; other errors go on
    // to the check.
    bool gone = lstat(path.c_str(), &st) != 0 && errno == ENOENT;
    std::string real;
    if (!gone) {
        if (!romFileOfEmulator(emu, path, &real)) {
            tprintf("remove rom %s refused: not a ROM file of %s\n", path.c_str(), emu.rompath.c_str());
            return -1;
        }
        if (unlink(real.c_str()) != 0) return -1;
    }
    deleteRomRowsByPath(db, romDbBaseName(emu.rompath), path);
    dropFavouritesOfRom(path);
    gFavoriteChanged = true;
    removeRecentRom(path);
    gRecentListChanged = true;
    sync();
    return 0;
}
