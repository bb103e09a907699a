// One launch as its callers ask for it (the row actions, the game detail
// window, the file browser and the hall's join), and the one entry that
// picks its line: the app line, a catalogue emulator's line or a built-in
// system's line (launch_handoff.h).
#pragma once

#include "catalogue_records.h"

#include <string>

struct LaunchRequest {
    // The window type of the row: MENU_APPS or MENU_PORTS with app;
    // MENU_EMU_ROMS or MENU_SEARCH_EMU with emu; MENU_SEARCH_ALL with emu,
    // whose ROM goes to a built-in system when emu has no launch script of
    // its own; any other type is a built-in game type.
    int type = -1;
    AppItem* app = nullptr;  // borrowed; set, the app line runs whatever type says
    EmuItem* emu = nullptr;  // borrowed
    std::string label;
    std::string rompath;
    std::string imgpath;
    // The host whose game is joined, a dotted IPv4 address; empty for none
    // (the game is hosted when the netplay mode is on).
    std::string hostip;
    // An entry of emu's launch list; -1 for emu's own launch script.
    int launchIdx = -1;
    // The page drawn behind a built-in system's loading text.
    std::string background;
    std::string themecolor;
    std::string effectsh;
};

// Runs the request's line: kLaunchStarted, or -1 when it is refused.
int startLaunch(const LaunchRequest& request);
