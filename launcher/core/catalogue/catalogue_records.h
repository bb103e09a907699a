// The catalogue's records: one emulator, app or port, each described by the
// config.json of its own folder (see emu_items.h and app_items.h for the
// keys). Plain values, copied field by field and owned by their list.
#pragma once

#include <string>
#include <vector>

// An alternative launch script of an emulator, offered in its launch list.
struct LaunchItem {
    std::string name;
    std::string launch;
};

struct EmuItem {
    std::string label;  // title and sort key
    std::string icon;
    std::string iconsel;
    std::string iconsmall;
    std::string iconlist;
    std::string launch;  // launch script; identifies the emulator; may be empty
    std::string rompath;
    std::string imgpath;
    std::string gamelist;    // gameList XML file; empty for none
    std::string background;  // page background while focused
    std::string themecolor;  // RRGGBB for the side LEDs, or empty
    std::string effectsh;    // LED effect script, run instead of the colour
    std::string root;        // the catalogue folder it was read from
    int shortname = 0;       // ROM files carry arcade set names
    int hidebios = 0;
    int romcount = 0;
    int show = 1;
    std::vector<std::string> extlist;  // extensions of its ROM files, without dots
    std::vector<LaunchItem> launchlist;
};

struct AppItem {
    std::string label;
    std::string icon;
    std::string iconsel;  // also the app's picture in lists and details
    std::string iconsmall;
    std::string iconlist;
    std::string launch;  // launch script; its folder is the working folder
    std::string root;
    std::string description;
    std::string package;  // store package name
    std::string background;
    std::string themecolor;
    std::string effectsh;
    int show = 1;
};

// One record of a catalogue folder's show.json.
struct ShowConf {
    std::string label;  // compared byte for byte with a record's label
    bool show;
};

// The show records of one catalogue folder, as an editor saves them.
struct ShowConfList {
    std::string folder;
    std::vector<ShowConf> confs;
};
