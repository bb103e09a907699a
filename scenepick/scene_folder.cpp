/*
 * Compares the list with the system's scene folder and later makes the folder follow the ticks.
 * checkScriptsInSystem marks rows from the folder's contents; copyScriptsToSystem then installs or
 * removes row by row. Sources are paths relative to the working folder, so the program must be
 * started there. A failed row is reported and the rest still run.
 */
#include "scene_folder.h"

#include "atomic_file.h"
#include "file_reader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

const char kSceneFolder[] = "/usr/zorvik/scene";

std::string scenePath(const std::string& launch) { return std::string(kSceneFolder) + "/" + launch; }

bool isRegularEntry(DIR* dir, const dirent* entry) {
    // Some file systems do not fill in d_type; then the entry itself is examined, without
    // following a link.
    if (entry->d_type != DT_UNKNOWN) return entry->d_type == DT_REG;
    struct stat st;
    return fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

mode_t currentUmask() {
    // The mask can only be read by setting it, so the second call restores it at once.
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The installed file's mode: the old file's when one is there (a link is
// no file of ours), else the source's permission bits less the umask.
mode_t installedMode(const std::string& target, const struct stat& source) {
    struct stat old;
    if (lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
    // A new file from a 0777 source under umask 022 gets 0755.
    return source.st_mode & 0777 & ~currentUmask();
}

bool tickedElsewhere(const MenuData& menu, const std::string& launch) {
    for (const MenuItem& item : menu.items)
        if (item.selected && item.launch == launch) return true;
    return false;
}

}  // namespace

bool isPlainScriptName(const std::string& launch) {
    return !launch.empty() && launch != "." && launch != ".." && launch.find('/') == std::string::npos;
}

void checkScriptsInSystem(MenuData& menu) {
    DIR* dir = opendir(kSceneFolder);
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.' || !isRegularEntry(dir, entry)) continue;
        // There is no break, because several rows may name the same script and each must be
        // ticked.
        for (MenuItem& item : menu.items)
            if (item.launch == entry->d_name) item.selected = true;
    }
    closedir(dir);
}

int installScript(const std::string& launch) {
    // A FIFO named like a script must not hang the program: the reader
    // takes only a regular file, and says so of anything else.
    std::string data;
    struct stat source;
    int rc = readWholeFile(launch.c_str(), SIZE_MAX, &data, &source);
    if (rc == -2) return -1;
    // Saved at once, since building the target path may change errno before the message is
    // printed.
    int error = errno;
    const std::string target = scenePath(launch);
    if (rc == 0) {
        rc = replaceFileContent(target.c_str(), data.data(), data.size(), installedMode(target, source));
        error = errno;
    }
    if (rc != 0) std::printf("copy %s fail: %s\n", launch.c_str(), std::strerror(error));
    return rc;
}

int removeScript(const std::string& launch) {
    if (unlink(scenePath(launch).c_str()) == 0 || errno == ENOENT) return 0;
    std::printf("remove %s fail: %s\n", launch.c_str(), std::strerror(errno));
    return -1;
}

void copyScriptsToSystem(const MenuData& menu) {
    for (const MenuItem& item : menu.items) {
        // The name is joined to the folder path for both copying and deleting, so a slash or ".."
        // could reach outside the folder.
        if (!isPlainScriptName(item.launch)) {
            std::printf("skip %s: not a script name\n", item.launch.c_str());
            continue;
        }
        if (item.selected)
            installScript(item.launch);
        else if (!tickedElsewhere(menu, item.launch))
            removeScript(item.launch);
    }
}
