// The databases a search over every emulator reads: each emulator whose
// database has matches for the text becomes a source with its connection
// open. Finding them only opens and counts, so it runs on the UI thread
// (a restored search) or on the list's worker (a keystroke).
#pragma once

#include "catalogue_records.h"

#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

struct DBSearchSource {
    sqlite3* db;       // owned by the list
    std::string name;  // the database's base name
    int num;           // its matches
    EmuItem* emu;      // not owned
    int type;          // menu type of its rows
    int index;         // the emulator's place: built-in systems first, then gEmuList
};

// One emulator to search, with what its search needs read on the UI thread.
struct SourceCandidate {
    EmuItem* emu;  // not owned, never read by the finder
    int type;
    int index;
    std::string rompath;
    bool chineseTitles;
};

// Sources found for a text; those not handed on are closed with it.
struct FoundSources {
    FoundSources() = default;
    FoundSources(FoundSources&& other) noexcept;
    FoundSources& operator=(FoundSources&& other) noexcept;
    ~FoundSources();
    void closeAll();

    std::string text;
    std::vector<DBSearchSource> sources;
};

SourceCandidate sourceCandidate(EmuItem* emu, int type, int index);
// Every built-in system, then every emulator of gEmuList, in that order.
std::vector<SourceCandidate> catalogueCandidates();

// Opens and counts one candidate's database; true when it has matches, the
// source then holding its open connection.
bool openSearchSource(const SourceCandidate& candidate, const std::string& text, DBSearchSource* source);

// The candidates with matches, in order, each logged; the whole search is
// logged as "prepare cost <ms>ms". Stops early, keeping what it found,
// once stillWanted (when given) answers false.
FoundSources findSources(const std::vector<SourceCandidate>& candidates, const std::string& text,
                         const std::function<bool()>& stillWanted = nullptr);
