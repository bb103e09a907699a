// The directory browser's model: the folders from the root down to the one
// shown, and the row lists of recently shown folders, so that going back
// or entering a folder again reads nothing from the disk.
#pragma once

#include "list_rows.h"

#include <string>
#include <vector>

// Kinds of browser rows, as the program's file actions know them.
enum DirEntryKind { DIR_ENTRY_FILE = 101, DIR_ENTRY_FOLDER = 102 };

// A row of a folder list: the entry's name as label, its full path (the
// folder, "/", the name) and its kind. Its action, if any, is the
// program's and belongs to the row.
class DirEntryRow : public TextMenuItem {
public:
    DirEntryRow(const std::string& name, std::string path, int kind, Action* action);

    std::string mPath;
    int mKind;
};

// Which regular files get a row (entry name, full path).
using FileFilter = bool (*)(const char* name, const char* fullPath);
// The action of the row for path and kind; null for none.
using FileActionFactory = Action* (*)(const char* path, int kind);

constexpr int kMaxDirRows = 20000;      // rows of one folder
constexpr int kCachedRowsKept = 40000;  // what a trim leaves: room for one more folder in 60000

// A cached folder list; the entry owns the list and its rows.
struct MenuCache {
    std::string dir;
    std::vector<void*>* menu;
};

class DirBrowser {
public:
    // The filter and the row actions are the program's (gUiHooks).
    DirBrowser();
    ~DirBrowser() { freeCache(); }
    DirBrowser(const DirBrowser&) = delete;
    DirBrowser& operator=(const DirBrowser&) = delete;

    // Forgets everything and reads the root; path must not be null.
    std::vector<void*>* LoadDir(const char* path);
    // One level down, with a ".." row.
    std::vector<void*>* ChildDir(const char* path);
    // One level up; the root stays.
    std::vector<void*>* ParentDir();
    // The cached list of path, made the most recent; null when none.
    std::vector<void*>* getMenu(const char* path);
    // Drops the least recently used lists until a scan more fits the budget.
    void clearSpace();
    void freeCache();
    bool atRoot() const { return mDirList.size() < 2; }

    std::vector<std::string> mDirList;  // the root first, the folder shown last
    std::vector<MenuCache> mCacheList;  // most recently used first
    FileFilter mFileFilter;
    FileActionFactory mMakeAction;

private:
    std::vector<void*>* scanNew(const std::string& path, bool withParent);
};

// Adds a row per folder entry to rows, sorted: folders (those whose name
// begins with "." left out, but ".." when withParent is set) and the
// regular files filter accepts, at most kMaxDirRows. The number of rows added.
int loaddir(std::vector<void*>* rows, const char* path, FileFilter filter, bool withParent,
            FileActionFactory makeAction);
// Inserts row in front of the first row that does not sort before it:
// folders before files, then the names in byte order.
void additemsorted(std::vector<void*>* rows, DirEntryRow* row);
// Deletes the rows of list and the list.
void freeDirRows(std::vector<void*>* list);

// A folder row was chosen: a copy of path waits for the browser, which
// takes it on EVENT_CHDIR (posted here). UI thread only. 0, or -1 when the
// event could not be posted.
int requestFolderChange(const std::string& path);
// The waiting folder, taken; "" when none waits.
std::string takePendingFolder();
// True when path names the parent: its last component is exactly "..".
bool isParentPath(const std::string& path);
