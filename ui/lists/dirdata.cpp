/*
 * Reads folders into sorted row lists and keeps the lists of recent folders in memory. DirBrowser
 * holds the path from the root to the shown folder in mDirList and the lists, most recent first,
 * in mCacheList; moving up or down looks in the cache before it scans. The cache owns the lists
 * and rows, so a returned list lives only until clearSpace or freeCache drops it. Moves asked for
 * by a row wait in sPendingFolder until the handler of EVENT_CHDIR takes them.
 */
#include "dirdata.h"

#include "ui_hooks.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Holds one request; a second one made before the first is taken replaces it.
std::string sPendingFolder;  // UI thread only

// Folders before files, then the names byte by byte.
bool sortsBefore(const void* a, const void* b) {
    const auto* x = static_cast<const DirEntryRow*>(a);
    const auto* y = static_cast<const DirEntryRow*>(b);
    // DIR_ENTRY_FOLDER (102) is greater than DIR_ENTRY_FILE (101), so the greater kind comes
    // first.
    if (x->mKind != y->mKind) return x->mKind > y->mKind;
    return std::strcmp(x->label.c_str(), y->label.c_str()) < 0;
}

// 0 means no row. stat follows links, so a link to a folder counts as a folder and a dangling link
// gets no row. Without a filter no file is accepted; files whose names begin with "." are left to
// the filter.
int rowKind(const char* name, const std::string& fullPath, FileFilter filter, bool withParent) {
    struct stat info;
    if (stat(fullPath.c_str(), &info) != 0) return 0;
    if (S_ISDIR(info.st_mode)) {
        if (name[0] != '.') return DIR_ENTRY_FOLDER;
        return withParent && std::strcmp(name, "..") == 0 ? DIR_ENTRY_FOLDER : 0;
    }
    if (S_ISREG(info.st_mode) && filter && filter(name, fullPath.c_str())) return DIR_ENTRY_FILE;
    return 0;
}

size_t cachedRows(const std::vector<MenuCache>& cache) {
    size_t rows = 0;
    for (const MenuCache& entry : cache) rows += entry.menu->size();
    return rows;
}

}  // namespace

DirEntryRow::DirEntryRow(const std::string& name, std::string path, int kind, Action* action)
    : TextMenuItem(name.c_str(), action, true), mPath(std::move(path)), mKind(kind) {}

// An unreadable folder adds nothing and returns 0. The final sort covers the whole vector,
// including rows that were in it before the call.
int loaddir(std::vector<void*>* rows, const char* path, FileFilter filter, bool withParent,
            FileActionFactory makeAction) {
    DIR* dir = opendir(path);
    if (!dir) {
        tprintf("loaddir %s %d\n", path, 0);
        return 0;
    }
    int added = 0;
    std::string folder(path);
    if (folder.empty() || folder.back() != '/') folder += '/';  // "/mnt/" gives "/mnt/SDCARD"
    std::string fullPath;
    // The limit counts rows made, not entries read, so skipped entries don't use it up.
    while (added < kMaxDirRows) {
        struct dirent* entry = readdir(dir);
        if (!entry) break;
        fullPath.assign(folder).append(entry->d_name);
        const int kind = rowKind(entry->d_name, fullPath, filter, withParent);
        if (kind == 0) continue;
        Action* action = makeAction ? makeAction(fullPath.c_str(), kind) : nullptr;
        rows->push_back(new DirEntryRow(entry->d_name, fullPath, kind, action));
        ++added;
    }
    closedir(dir);
    // One sort of the whole folder; inserting row by row costs n squared.
    std::stable_sort(rows->begin(), rows->end(), sortsBefore);
    tprintf("loaddir %s %d\n", path, added);
    return added;
}

// rows must already be in sortsBefore order for the binary search. File "b" put into folder "z",
// file "a", file "c" lands at index 2.
void additemsorted(std::vector<void*>* rows, DirEntryRow* row) {
    rows->insert(std::lower_bound(rows->begin(), rows->end(), static_cast<void*>(row), sortsBefore), row);
}

// The cast matters: only through the real type do the row destructors run. list must not be null.
void freeDirRows(std::vector<void*>* list) {
    for (void* row : *list) delete static_cast<DirEntryRow*>(row);
    delete list;
}

DirBrowser::DirBrowser() : mFileFilter(gUiHooks.fileFilter), mMakeAction(gUiHooks.makeFileAction) {}

// Gives an empty list, not null, for a folder that can't be read.
std::vector<void*>* DirBrowser::scanNew(const std::string& path, bool withParent) {
    auto* list = new std::vector<void*>();
    loaddir(list, path.c_str(), mFileFilter, withParent, mMakeAction);
    return list;
}

// Frees every cached list, so pointers from earlier calls must no longer be used.
std::vector<void*>* DirBrowser::LoadDir(const char* path) {
    freeCache();
    mDirList.assign(1, path);
    std::vector<void*>* list = scanNew(path, false);
    mCacheList.push_back({path, list});
    return list;
}

// path is compared as written, so "/mnt" and "/mnt/" would be cached as two folders.
std::vector<void*>* DirBrowser::ChildDir(const char* path) {
    mDirList.push_back(path);
    if (std::vector<void*>* cached = getMenu(path)) return cached;
    // Trimming comes before the scan, so old rows are gone before up to kMaxDirRows new ones are
    // made.
    clearSpace();
    std::vector<void*>* list = scanNew(path, true);
    mCacheList.insert(mCacheList.begin(), {path, list});
    tprintf("childdir %s return %p\n", path, static_cast<void*>(list));
    return list;
}

// Null only when no folder was ever loaded.
std::vector<void*>* DirBrowser::ParentDir() {
    if (mDirList.size() >= 2) mDirList.pop_back();
    if (mDirList.empty()) return nullptr;
    const std::string dir = mDirList.back();
    if (std::vector<void*>* cached = getMenu(dir.c_str())) return cached;
    clearSpace();
    // After the pop, two or more entries mean a folder below the root, which gets a ".." row; the
    // root gets none.
    std::vector<void*>* list = scanNew(dir, mDirList.size() >= 2);
    mCacheList.insert(mCacheList.begin(), {dir, list});
    tprintf("parentdir %s return %p\n", dir.c_str(), static_cast<void*>(list));
    return list;
}

std::vector<void*>* DirBrowser::getMenu(const char* path) {
    auto found = std::find_if(mCacheList.begin(), mCacheList.end(),
                              [path](const MenuCache& entry) { return entry.dir == path; });
    if (found == mCacheList.end()) return nullptr;
    // Moves the hit to the front and keeps the order of the rest: A, B, C with C found becomes C,
    // A, B.
    std::rotate(mCacheList.begin(), found, found + 1);
    tprintf("found menu for %s\n", path);
    return mCacheList.front().menu;
}

// Lists of 15000, 20000 and 10000 rows make 45000, above 40000, so the last is dropped and 35000
// remain.
void DirBrowser::clearSpace() {
    // The front list is the folder shown; one list never holds enough rows
    // to be dropped.
    while (mCacheList.size() > 1 && cachedRows(mCacheList) > static_cast<size_t>(kCachedRowsKept)) {
        freeDirRows(mCacheList.back().menu);
        mCacheList.pop_back();
    }
}

void DirBrowser::freeCache() {
    for (MenuCache& entry : mCacheList) freeDirRows(entry.menu);
    mCacheList.clear();
}

int requestFolderChange(const std::string& path) {
    // Stored before the event is posted, so the handler finds it; cleared again on failure, so a
    // later EVENT_CHDIR can't pick up a move that was reported as failed.
    sPendingFolder = path;
    if (postEventCode(EVENT_CHDIR) <= 0) {
        tprintf("Failed to push SDL event\n");
        sPendingFolder.clear();
        return -1;
    }
    return 0;
}

std::string takePendingFolder() {
    std::string folder;
    // The swap leaves nothing behind, so a second EVENT_CHDIR gets "".
    folder.swap(sPendingFolder);
    return folder;
}

// Trailing slashes are ignored: in "/mnt/a/../" end is 8 and start is 7, which leaves "..".
// "/mnt/a.." is not a parent path, and neither is "" or "/".
bool isParentPath(const std::string& path) {
    size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return false;
    size_t start = path.rfind('/', end);
    start = start == std::string::npos ? 0 : start + 1;
    return path.compare(start, end - start + 1, "..") == 0;
}
