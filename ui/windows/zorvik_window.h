// The window stack and the main loop of the one user-interface thread.
#pragma once

#include "window_types.h"

#include <cjson/cJSON.h>

#include <string>
#include <vector>

// Base of every window. Windows report what should happen to them by the
// codes their eventHandling returns (see zorvik_event.h).
class ZorvisWindow {
public:
    ZorvisWindow(int titleStrIdx, int type) : mTitleStrIdx(titleStrIdx), mType(type) {}
    virtual ~ZorvisWindow() {}
    // Handles the next input (one wait_event); a code, or negative when
    // there is nothing for the loop to do.
    virtual int eventHandling() = 0;
    virtual void draw() = 0;
    // Releases what the window started, before it is deleted.
    virtual void quit() = 0;
    virtual void init() = 0;
    virtual void saveState(cJSON* json2save) = 0;
    virtual int restoreState(cJSON* jsonloaded) = 0;
    virtual void refresh() = 0;
    virtual void enterAnim() {}
    virtual void exitAnim() {}

    int mTitleStrIdx;  // text id of the title; -1 for float windows
    int mType;         // window type (window_types.h), saved with the stack; MENU_FLOAT for float windows
};

// The list position of one ROM folder.
struct RomWinIdx {
    std::string path;
    int pos;
    int start;
    int end;
};

// The running stack (null outside the loop): code deep inside a window
// pushes new windows on it directly.
extern std::vector<ZorvisWindow*>* gWinList;
// Windows queued for the next frame; only the newest is opened.
extern std::vector<ZorvisWindow*> gPopupList;
extern std::vector<RomWinIdx> gRomIdxs;
extern int s_bootFpsTimeout;

// Posts window as the pending pop-up: every window still waiting is quit
// and deleted first; the loop opens window (init, then push) on the next
// frame. UI thread only.
void add2PopupList(ZorvisWindow* window);
// Opens window on top of the running stack: init, then push; the stack
// owns it from then on. UI thread only. Without a running loop (or for a
// null window) nothing is pushed: the window is quit and deleted, -1.
int pushWindow(ZorvisWindow* window);
// Runs the loop until the stack is empty or a quit code ends it; on
// return every window is deleted.
void runWindows(std::vector<ZorvisWindow*>& windows);
// Quits and deletes every window, top first.
void freeWindows(std::vector<ZorvisWindow*>& windows);
// About 30 frames a second for the next ms milliseconds.
void touchBoostFps(int ms);
