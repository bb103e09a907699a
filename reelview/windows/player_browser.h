// The player's file browser: the folders and video files below "/mnt/" in
// the left of the player window, opened at the saved folder, with a marker
// on the row that plays. Choosing a folder opens it; choosing a video asks
// the window to play it (a copy of its path waits for the window). UP and
// DOWN held page by six rows; X runs the row's second action.
#pragma once

#include "file_browser_menu.h"
#include "zorvik_action.h"

#include <atomic>
#include <string>

class PlayerWindow;

// Row kinds of the player's actions.
enum PlayerFileType { FILE_TYPE_VIDEO = 99, FILE_TYPE_FOLDER = 102 };

// Suffixes of the files listed, case counting (".ts" stands twice).
extern const char* const videoFileType[15];

// Set while the first folder is read; the window leaves the rows alone then.
extern std::atomic<bool> sLoading;

class FileAction : public Action {
public:
    FileAction(const char* path, int fileType) : Action(-1), mPath(path), mFileType(fileType) {}
    // A video: its path waits for the window (EVENT_PLAY_FILE); a folder:
    // the browser opens it (EVENT_CHDIR). 0; -1 for a video path without
    // "." and when the event could not be posted.
    int dowork(void* item) override;

    std::string mPath;
    int mFileType;
};

class PlayerFileBrowserMenu : public FileBrowserMenu {
public:
    // Rooted at dir; currentdir (null for none) is where it opens when it
    // lies below the root.
    PlayerFileBrowserMenu(const char* dir, const char* currentdir, PlayerWindow* parent);
    ~PlayerFileBrowserMenu() override;

    // Reads the start folder: the folders from the root down to it stacked,
    // only it read. Run by the reading thread.
    void loadStartFolder();
    void setPlayIndex(int index);
    // The folder shown; null before the first is read.
    const char* getCurrentDir() const;
    // The row's action when it is a FileAction, else null.
    FileAction* actionAt(int index);
    void draw() override;
    // The keys the browser does not use go to the window.
    int onUnhandledEvent(int code) override { return code; }

    std::string mStartDir;
    std::string mPlayDir;
    int mPlayIndex = -1;
    ZorvikSurface* mPlaySurface;
    ZorvikSurface* mPauseSurface;
    PlayerWindow* mParent;
};

// The row actions and the file filter of the player's browser (set as the
// toolkit's browser hooks).
Action* makePlayerFileAction(const char* path, int kind);
bool file_filter(const char* name, const char* path);

// Body of the thread "rombrowser": reads the first folder, clears sLoading. 0.
int prepare_player_browser_thread(void* menu);

// The video a row asked for, taken; "" when none waits. UI thread only.
std::string takeChosenVideo();
