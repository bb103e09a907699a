/*
 * Resolves the given path and the emulator's folders to real paths, so links and ".." are gone
 * before anything is compared, and unlinks the file when one of the folders holds it. All checks
 * come before the unlink, and the resolved path is the one deleted.
 */
#include "rom_file_removal.h"

#include "zorvik_logger.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace {

bool realPath(const std::string& path, std::string* real) {
    char buffer[PATH_MAX];
    if (path.empty() || !realpath(path.c_str(), buffer)) return false;
    *real = buffer;
    return true;
}

// Strictly inside: the folder's real path and a "/" begin the file's.
bool insideFolder(const std::string& realFile, const std::string& folder) {
    std::string realFolder;
    if (!realPath(folder, &realFolder)) return false;
    // With the added slash /Roms/DEL does not match /Roms/DEL2/twin.zip; the root already ends in
    // one.
    if (realFolder != "/") realFolder += '/';
    return realFile.compare(0, realFolder.size(), realFolder) == 0;
}

std::string parentFolder(const std::string& file) {
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

}  // namespace

int removeRomFile(const EmuItem& emu, const std::string& path) {
    std::string real;
    struct stat st;
    if (!realPath(path, &real) || stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    const bool allowed =
        insideFolder(real, emu.rompath) || (!emu.gamelist.empty() && insideFolder(real, parentFolder(emu.gamelist)));
    if (!allowed) {
        tprintf("refuse to delete %s: not in the ROM folder\n", path.c_str());
        return -1;
    }
    return unlink(real.c_str()) == 0 ? 0 : -1;
}
