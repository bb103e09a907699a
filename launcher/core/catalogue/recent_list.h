// The recent list: the last games and apps started, newest first, kept in
// memory while the launcher runs and in recentlist.json across runs (one
// unformatted JSON object per line: "label", "rompath" and "imgpath" when
// not empty, "launch", "type"). The owner of that file.
#pragma once

#include "card_paths.h"

#include <list>
#include <string>

constexpr char kRecentListFile[] = CARD_ROMS_FOLDER "/recentlist.json";
constexpr size_t kRecentListMax = 20;

struct RecentItem {
    std::string label;
    std::string launch;   // the emulator's or app's launch path
    std::string rompath;  // empty for apps
    std::string imgpath;
    int type;  // window type the entry was started from (window_types.h)
};

extern std::list<RecentItem> gRecentList;
// Set when the recent list or the favourites changed; the tabbed window
// rebuilds the page and clears it.
extern bool gRecentListChanged;

// Adds an entry; 1, or -1 when label or launch is null. A launch (atFront)
// puts it first, replacing an entry with the same label, ROM path and type
// and dropping the oldest beyond kRecentListMax. Reading the file (not
// atFront) puts it last, behind the newer entries already read: a copy of
// one of them, or one past kRecentListMax, is left out. Entries without a
// ROM path are never taken for copies.
int add2RecentList(std::list<RecentItem>* list, const char* label, const char* launch, const char* rompath,
                   const char* imgpath, int type, bool atFront);

// Appends the entries of the file to gRecentList; a missing file adds none.
void readRecentList();
// Replaces the file with gRecentList and syncs; 0 or -1.
int saveRecentList();
// Empties gRecentList and deletes the file; 0, or -1 when a file stayed.
int clearRecentList();
// Drops the first entry of a deleted ROM.
void removeRecentRom(const std::string& rompath);
