#include "rom_cleanup.h"

#include "card_paths.h"
#include "card_platform.h"
#include "catalogue_lists.h"
#include "rom_db_names.h"
#include "shared_files.h"
#include "zorvik_logger.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// The toolkit's EVENT_CLOSE_WINDOW.
constexpr int kCloseWindowCode = 54;

// Deletes the files of folder whose names match the shell pattern (a
// leading '.' only matched by a '.'); the folder itself is taken as it is.
void removeMatching(const std::string& folder, const char* pattern) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        if (fnmatch(pattern, entry->d_name, FNM_PERIOD) == 0) unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}

// Deletes the entries of the open folder fd (names not beginning with '.'
// when skipDotNames is set), folders with their contents; links are
// deleted, never followed. Closes fd.
void emptyFolder(int fd, bool skipDotNames) {
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return;
    }
    while (dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0 || (skipDotNames && name[0] == '.')) continue;
        struct stat st;
        if (fstatat(dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            int sub = openat(dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) emptyFolder(sub, false);
            unlinkat(dirfd(dir), name, AT_REMOVEDIR);
        } else {
            unlinkat(dirfd(dir), name, 0);
        }
    }
    closedir(dir);
}

void removeDbFilesOf(const std::vector<EmuItem>& list, int generation) {
    std::string pattern = "*_cache" + (generation > 0 ? std::to_string(generation) : "") + ".db";
    for (const EmuItem& emu : list) {
        tprintf("removedbfiles %s/%s\n", emu.rompath.c_str(), pattern.c_str());
        removeMatching(emu.rompath, pattern.c_str());
    }
}

}  // namespace

int removeAllDBFiles() {
    tprintf("removeAllDBFiles\n");
    if (sdcardOfOtherPlatform()) {
        int fd = open(kOtherPlatformDbFolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) emptyFolder(fd, true);
    } else {
        for (int generation = 0; generation <= kRomDbGeneration; ++generation) {
            removeDbFilesOf(gEmuList, generation);
            removeDbFilesOf(gBestEmuList, generation);
        }
    }
    sync();
    return 1;
}

int removeDBAndKeymap(void* /*data*/) {
    removeAllDBFiles();
    removeMatching(CARD_ROMS_FOLDER "/ARCADE//.mame4all/configs", "*.cfg");
    unlink(CARD_ROMS_FOLDER "/FC//.fceux/fceux.cfg");
    removeMatching(CARD_ROMS_FOLDER "/FC//.fceux/cfg", "*.cfg");
    sync();
    unlink(kRomPositionFile);
    return kCloseWindowCode;
}
