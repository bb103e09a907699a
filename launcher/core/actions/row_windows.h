// Windows that a game or app row opens and that other parts of the
// launcher build: a ROM folder's page and the game detail window. Each is
// a hook; unset, the row opens nothing.
#pragma once

#include "catalogue_records.h"

#include <string>

// What the game detail window shows of a row.
struct GameDetailRequest {
    std::string name;
    std::string path;   // the ROM, or the app's launch path
    std::string thumb;  // its picture
    int index;          // the row's position in its list
    int type;           // the row's window type
    bool favourite;
    std::string background;
    std::string themecolor;
    std::string effectsh;
};

struct RowWindows {
    // A page of the same window type for one folder of an emulator's ROM
    // list; folderKey selects the folder's rows of its ROM database.
    void (*openFolderPage)(const std::string& title, int type, EmuItem* emu, const std::string& folderKey);
    void (*openGameDetail)(const GameDetailRequest& request);
};

extern RowWindows gRowWindows;
