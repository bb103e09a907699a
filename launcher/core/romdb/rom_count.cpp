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

// The kind of an entry, links followed; false when its status cannot be
// read. The listing's kind stands for a plain file or folder; a link, or
// an entry of a file system that does not say, is looked up.
bool entryKind(DIR* dir, const dirent* entry, struct stat* st) {
    if (entry->d_type == DT_REG) {
        st->st_mode = S_IFREG;
        return true;
    }
    if (entry->d_type != DT_DIR && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) {
        st->st_mode = 0;  // a device, a pipe or a socket counts nothing
        return true;
    }
    // By the open folder: no walk of the whole path per entry.
    return fstatat(dirfd(dir), entry->d_name, st, 0) == 0;
}

int CountNumberInternal(const std::string& folder, VisitedFolders* visited) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    int count = 0;
    while (dirent* entry = readdir(dir)) {
        // A folder named with a leading '.' is never entered, so never looked up.
        if (entry->d_type == DT_DIR && entry->d_name[0] == '.') continue;
        struct stat st;
        if (!entryKind(dir, entry, &st)) continue;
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
