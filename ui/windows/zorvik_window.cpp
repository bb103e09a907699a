/*
 * Runs the launcher's window stack, in which only the top window is refreshed, drawn and given
 * input. Each pass of runWindows draws, then either opens a queued pop-up or turns the top
 * window's event codes into closing, quitting or carrying on, and then sleeps out the rest of the
 * frame. gWinList points at the caller's vector while the loop runs, so pushWindow can grow the
 * stack from inside a window's own event handling.
 */
#include "zorvik_window.h"

#include "key_repeat.h"
#include "screenwrapper.h"
#include "ui_hooks.h"
#include "window_state_files.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <SDL2/SDL.h>

#include <cstdint>

std::vector<ZorvisWindow*>* gWinList = nullptr;
std::vector<ZorvisWindow*> gPopupList;
std::vector<RomWinIdx> gRomIdxs;
// Milliseconds of faster pacing left; paceFrame counts it down and touchBoostFps raises it.
int s_bootFpsTimeout = 0;

namespace {

constexpr int kFrameMs = 100;
constexpr int kBoostFrameMs = 33;

// What one frame's event handling leaves the loop to do.
enum class FrameEnd { Continue, Quit };

// quit can reach a window whose init never ran, such as a stale pop-up, so every quit must cope
// with that.
void deleteWindow(ZorvisWindow* window) {
    window->quit();
    delete window;
}

void closeTop(std::vector<ZorvisWindow*>& windows) {
    ZorvisWindow* top = windows.back();
    top->exitAnim();
    top->quit();
    delete top;
    windows.pop_back();
}

// Opens the newest queued pop-up; the older ones are dropped unopened.
bool adoptPopup(std::vector<ZorvisWindow*>& windows) {
    if (gPopupList.empty()) return false;
    ZorvisWindow* newest = gPopupList.back();
    // Off the queue before init runs, so an add2PopupList call made inside init cannot delete this
    // window.
    gPopupList.pop_back();
    newest->init();
    tprintf("add popup window\n");
    windows.push_back(newest);
    for (ZorvisWindow* stale : gPopupList) deleteWindow(stale);
    gPopupList.clear();
    return true;
}

bool eventPending() {
    // SDL_PeepEvents does not gather input itself, hence the pump; peeking leaves the event queued
    // for the window to read.
    SDL_PumpEvents();
    SDL_Event peeked;
    return SDL_PeepEvents(&peeked, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

// Hands the pending events to the top window until one of its codes ends
// the frame. A window pushed meanwhile gets the rest.
FrameEnd handleEvents(std::vector<ZorvisWindow*>& windows) {
    int code = KEY_NONE;
    do {
        if (windows.empty()) return FrameEnd::Continue;
        code = windows.back()->eventHandling();
        switch (code) {
            case EVENT_CLOSE_WINDOW:
                // The last window ignores this code and stays open, while EVENT_POP_WINDOW closes
                // even that one and so ends the main loop.
                if (windows.size() < 2) break;
                closeTop(windows);
                tprintf("a is %d, popup current window\n", code);
                return FrameEnd::Continue;
            case EVENT_POP_WINDOW:
                closeTop(windows);
                tprintf("a is %d, popup current window\n", code);
                return FrameEnd::Continue;
            case EVENT_QUIT_MAINUI:
                // A top window with a negative type is removed here so that it is not in the stack
                // runWindows saves.
                if (windows.back()->mType < 0) {
                    deleteWindow(windows.back());
                    windows.pop_back();
                }
                tprintf("a is %d, quit mainui\n", code);
                return FrameEnd::Quit;
            case EVENT_REFRESH:
                tprintf("a is %d, refresh\n", code);
                return FrameEnd::Continue;
            default:
                if (isStorageCode(code)) {
                    if (gUiHooks.storageEvent) gUiHooks.storageEvent(code);
                    return FrameEnd::Continue;
                }
                break;
        }
    } while (eventPending());
    return code == EVENT_QUIT ? FrameEnd::Quit : FrameEnd::Continue;
}

void paceFrame(uint64_t start) {
    uint64_t elapsed = systemms() - start;  // unsigned: a clock that went back gives no pause
    if (s_bootFpsTimeout > 0) {
        if (elapsed < kBoostFrameMs) SDL_Delay(static_cast<Uint32>(kBoostFrameMs - elapsed));
        // Takes off a nominal 33 ms per frame, not measured time: 100 goes to 67, 34, 1, then 0,
        // so four frames run fast.
        s_bootFpsTimeout = s_bootFpsTimeout > kBoostFrameMs ? s_bootFpsTimeout - kBoostFrameMs : 0;
    } else if (elapsed < kFrameMs) {
        SDL_Delay(static_cast<Uint32>(kFrameMs - elapsed));
    }
}

}  // namespace

void touchBoostFps(int ms) {
    // Only ever lengthens the boost: with 500 ms left, a call with 200 changes nothing.
    if (s_bootFpsTimeout < ms) s_bootFpsTimeout = ms;
}

void freeWindows(std::vector<ZorvisWindow*>& windows) {
    tprintf("%ld window to free\n", static_cast<long>(windows.size()));
    while (!windows.empty()) {
        ZorvisWindow* top = windows.back();
        const char* title = "";
        if (top->mTitleStrIdx >= 0 && gUiHooks.titleText) title = gUiHooks.titleText(top->mTitleStrIdx);
        tprintf("free window:");
        tprintf("title %s, type %d\n", title ? title : "", top->mType);
        windows.pop_back();
        deleteWindow(top);
    }
}

void add2PopupList(ZorvisWindow* window) {
    for (ZorvisWindow* waiting : gPopupList) deleteWindow(waiting);
    gPopupList.clear();
    if (window) gPopupList.push_back(window);
}

int pushWindow(ZorvisWindow* window) {
    if (!window) return -1;
    if (!gWinList) {
        tprintf("no window stack to push on\n");
        deleteWindow(window);
        return -1;
    }
    window->init();
    gWinList->push_back(window);
    return 0;
}

void runWindows(std::vector<ZorvisWindow*>& windows) {
    tprintf("runWindows\n");
    gWinList = &windows;
    startKeyRepeat();

    bool quitCode = false;
    bool presented = false;
    while (!windows.empty() && !quitCode) {
        const uint64_t start = systemms();
        if (gUiHooks.frameStart) gUiHooks.frameStart();
        // The hook may have emptied the stack, and back() on an empty vector is undefined.
        if (windows.empty()) break;
        ZorvisWindow* top = windows.back();
        top->refresh();
        top->enterAnim();
        top->draw();
        ScreenUpdateAndFlip();
        // Marks in the log how long a start took to show something.
        if (!presented) tprintf("first frame presented\n");
        presented = true;
        // Skips input and the pause, so the pop-up is drawn before it receives its first event.
        if (adoptPopup(windows)) continue;
        quitCode = handleEvents(windows) == FrameEnd::Quit;
        if (!quitCode) paceFrame(start);
    }

    if (!gUiHooks.noWindowStateFiles) {
        // Saving must come before freeWindows, which deletes the windows. A stack that simply ran
        // empty is not saved, but the ROM positions are.
        if (quitCode && !windows.empty()) saveWindowStack(windows);
        saveRomPositions(gRomIdxs);
    }
    freeWindows(windows);
    // Cleared only after freeing, so a window pushed by some quit still lands on the stack and is
    // freed too.
    gWinList = nullptr;
    stopKeyRepeat();
}
