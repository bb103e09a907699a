#include "rom_count.h"

#include "rom_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <set>
#include <utility>

namespace {

// Folders entered so far, by (device, inode): a link back up the tree is
// counted once, not forever.
using VisitedFolders = std::set<std::pair<dev_t, ino_t>>;

int CountNumberInternal(const std::string& folder, VisitedFolders* visited) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    int count = 0;
    while (dirent* entry = readdir(dir)) {
        // The status by the open folder: no walk of the whole path per entry.
        struct stat st;
        if (fstatat(dirfd(dir), entry->d_name, &st, 0) != 0) continue;
        if (S_ISREG(st.st_mode)) {
            if (count_filter(entry->d_name, folder.c_str())) ++count;
        } else if (S_ISDIR(st.st_mode) && entry->d_name[0] != '.') {
            if (!visited->insert({st.st_dev, st.st_ino}).second) continue;
            int inside = CountNumberInternal(folder + "/" + entry->d_name, visited);
            if (inside > 0) count += inside + 1;
        }
    }
    closedir(dir);
    return count;
}

}  // namespace

int CountNumber(const std::string& folder) {
    VisitedFolders visited;
    struct stat st;
    if (stat(folder.c_str(), &st) == 0) visited.insert({st.st_dev, st.st_ino});
    return CountNumberInternal(folder, &visited);
}
