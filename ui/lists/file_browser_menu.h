// The list of the file browser and time zone pages: the folders and
// accepted files of one folder as rows with an icon. Choosing a folder row
// moves into it (its action asks for the folder, see requestFolderChange),
// B moves back up; what choosing a file does is the row action's.
#pragma once

#include "dirdata.h"
#include "zorvik_listmenu.h"

#include <string>
#include <vector>

class ZorvikSurface;

class FileBrowserMenu : public ListMenu {
public:
    // Nothing is read yet: the owner loads rootDir into mItemsPtr, at once
    // or on a thread (prepare_file_browser_thread).
    explicit FileBrowserMenu(const char* rootDir);
    ~FileBrowserMenu() override;
    FileBrowserMenu(const FileBrowserMenu&) = delete;
    FileBrowserMenu& operator=(const FileBrowserMenu&) = delete;

    // Codes it has no use for go to onUnhandledEvent (-1 unless a derived
    // browser hands them up); MENU, refresh and storage codes go up.
    int eventHandling() override;
    // The row's action with the row (dowork, xselect: dowork2); -1 without
    // one and for any negative result.
    int select() override;
    int xselect() override;
    void* getItemByIndex(int index) override;
    int getListNum() override { return mItemsPtr ? static_cast<int>(mItemsPtr->size()) : 0; }
    void draw() override;

    // Lays out the page of six rows around the selection, as draw does.
    void placePage();

    std::string mDir;
    DirBrowser mBrowser;
    std::vector<void*>* mItemsPtr = nullptr;  // the folder shown; the cache owns it
    std::vector<ZorvikSurface*> mTypeIcons;   // a file row's, a folder row's
    ZorvikSurface* mFileIcon;
    ZorvikSurface* mSelBG;
    ZorvikSurface* mNormalBG;
    // Off for the launcher's pages (one row per key, X goes up like B); a
    // browser that takes these keys as other lists do sets them.
    bool mPageWhenHeld = false;       // UP and DOWN held page by six rows
    bool mXRunsSecondAction = false;  // X runs the row's dowork2

private:
    int runRowAction(bool second);
    void show(std::vector<void*>* list);
    ZorvikSurface* iconOf(const DirEntryRow* row) const;
};

// Thread body: loads the menu's root, then clears sScanning. 0.
int prepare_file_browser_thread(void* menu);
