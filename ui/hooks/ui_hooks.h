// What the program gives the toolkit: the reactions it hangs on the input
// mapping and the main loop, and the sources the status bar reads. The
// toolkit knows no application; it asks these and nothing else. Every
// member is optional (a zeroed struct is the default) and is set once,
// before the loop runs.
#pragma once

#include "slotctl.h"

#include <SDL2/SDL.h>

#include <string>

class Action;
class IconMenuItem;

// Reactions of the power-off, audio, storage and language parts, and the
// launcher's work behind icon and browser rows.
struct UiHooks {
    // Key-down of the Power key; its result is wait_event's result.
    int (*powerKeyDown)(const SDL_Event& event);
    // User events 20 and 38: the audio output changed.
    void (*audioDeviceChanged)(int code);
    // User event 22: queue the power-off countdown.
    void (*powerOffCountdown)();
    // Start of every frame, before the top window is drawn.
    void (*frameStart)();
    // A storage code reached the loop, before the frame's events end.
    void (*storageEvent)(int code);
    // Text of a window title id, for the log; null gives "".
    const char* (*titleText)(int strIdx);
    // IconMenu::select on an app entry (types 3 and 47): launches the
    // record; its window code (56 once the launch line is written).
    int (*launchApp)(void* record, int type);
    // IconMenu::select on any other item: opens the page of its type on
    // the window stack.
    void (*openIconPage)(const IconMenuItem& item);
    // The action of a browser row for the entry at path (kind 101 a file,
    // 102 a folder); the row owns it. Unset: rows without an action.
    Action* (*makeFileAction)(const char* path, int kind);
    // Which regular files a browser lists. Unset: folders only.
    bool (*fileFilter)(const char* name, const char* fullPath);
    // A program with a table of texts of its own (the video player): the
    // text of id, which getLangStr answers. Unset: the toolkit's table.
    const char* (*textOf)(int id);
    // The program's four storage (mount) codes when its numbering differs
    // from the launcher's; unset: 44, 45, 48 and 49.
    const int* storageCodes;
    // Set by a program whose loop keeps no window stack or list positions
    // across runs (the video player).
    bool noWindowStateFiles;
    // Where pictures missing from the theme folder are looked for; unset:
    // the built-in theme "../res/".
    const char* imageFallbackRoot;
};

extern UiHooks gUiHooks;

// What the navigation bar shows of the device. The Bluetooth calls each
// take the device list's lock and release it before they return; the bar
// calls them one after the other, never one inside the other. Unset
// members read as nothing connected.
struct StatusBarSources {
    KeyShmInfo* keyShm;  // the program's attached key shared memory
    int (*countConnectedBtDevices)();
    // 1 with the address of the first connected device whose kind
    // contains pattern, else 0 and address unchanged.
    int (*getSpecifcBTDev)(const char* pattern, std::string& address);
    // Clears the connected flag of every device at address, under the
    // device list's lock: its audio output could not be opened.
    void (*setBtDevDisconnected)(const std::string& address);
};

extern StatusBarSources gStatusBarSources;
