/*
 * Deletes a file, a link or a whole folder tree through open folder descriptors instead of rebuilt
 * paths. removeTree handles the top entry and emptyFolder recurses below it; a failure is
 * remembered while the remaining entries are still tried.
 */
#include "store_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

// Empties the folder open at fd; each sub-folder is opened through its
// parent with O_NOFOLLOW, so a link swapped in never leads elsewhere.
int emptyFolder(int fd) {
    // closedir closes the descriptor it was given, so the listing works on a duplicate and fd
    // stays usable for the calls below.
    int listFd = dup(fd);
    DIR* dir = listFd < 0 ? nullptr : fdopendir(listFd);
    if (!dir) {
        if (listFd >= 0) close(listFd);
        return -1;
    }
    // Names are collected first, so nothing is removed while readdir is still walking the folder.
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    int result = 0;
    for (const std::string& name : names) {
        struct stat info;
        // An entry that can't be examined, such as one already gone, is passed over here; if it
        // does remain, removing the parent fails and reports it.
        if (fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(info.st_mode)) {
            int sub = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub < 0 || emptyFolder(sub) != 0) result = -1;
            if (sub >= 0) close(sub);
            if (unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0) result = -1;
        } else if (unlinkat(fd, name.c_str(), 0) != 0 && errno != ENOENT) {
            result = -1;
        }
    }
    return result;
}

}  // namespace

int removeTree(const char* path) {
    struct stat info;
    if (lstat(path, &info) != 0) return errno == ENOENT ? 0 : -1;
    if (!S_ISDIR(info.st_mode)) return unlink(path) == 0 || errno == ENOENT ? 0 : -1;
    int fd = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    int result = emptyFolder(fd);
    close(fd);
    if (rmdir(path) != 0 && errno != ENOENT) result = -1;
    return result;
}
