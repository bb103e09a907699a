// The hall's rows: one per game label that some host announces, kept while
// announcements of it go on and dropped 3 s after the last one. The page
// makes its list rows from this (its row class derives from HallRow); the
// rules of which announcement makes, renews or drops a row live here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue_records.h"
#include "hall_announcement.h"

// Game types: a catalogue emulator's game, and the same hosted from the
// search windows (which count as one); the built-in systems' range.
constexpr int kHallEmulatorGame = 23;
constexpr int kHallSearchGames[] = {34, 46};
constexpr int kHallFirstBuiltIn = 5;
constexpr int kHallLastBuiltIn = 14;

// How long a row lives after its last announcement.
constexpr int64_t kHallSilenceMs = 3000;

// The announcement's game type as a row takes it: the search windows'
// types become kHallEmulatorGame; -1 for a type the hall does not join.
int hallGameType(int gametype);

// The emulator that runs an announced game: for kHallEmulatorGame the
// first of `emus`, then of `best`, whose label begins with the game label
// (none without one); for a built-in type its record of `builtIns`, when
// the list is that long. Null when none.
EmuItem* findHallEmulator(const HallAnnouncement& announcement, std::vector<EmuItem>& emus, std::vector<EmuItem>& best,
                          std::vector<EmuItem>& builtIns);
// The same over the catalogue's lists.
EmuItem* findHallEmulator(const HallAnnouncement& announcement);

struct HallRowData {
    std::string label;
    std::string iconUrl;   // "http://" host "/" iconpath, the path percent-encoded
    std::string iconPath;  // kCardRoot + iconpath: the local icon file
    std::string romPath;   // kCardRoot + rompath: the local ROM the join starts
    std::string hostIp;
    EmuItem* emu = nullptr;  // borrowed from the catalogue lists
    int gameType = -1;
    int64_t lastSeenMs = 0;  // time of day in ms of the last announcement
};

// The row data of an announcement of a game the hall takes (hallGameType
// not -1), seen at nowMs.
HallRowData makeHallRowData(const HallAnnouncement& announcement, EmuItem* emu, int64_t nowMs);

class HallRow {
public:
    explicit HallRow(HallRowData data) : mData(std::move(data)) {}
    virtual ~HallRow() = default;

    const HallRowData& data() const { return mData; }
    // The emulator's label, a space and the host, or the host alone.
    std::string subLabel() const;
    // A row without an emulator shows, but joining it starts nothing.
    bool canJoin() const { return mData.emu != nullptr; }
    void seenAt(int64_t nowMs) { mData.lastSeenMs = nowMs; }

private:
    HallRowData mData;
};

class HallRows {
public:
    static constexpr size_t kMaxRows = 64;
    using RowMaker = std::function<std::unique_ptr<HallRow>(HallRowData data)>;
    enum class Offer { Added, Renewed, Dropped };

    // silenceMs: how long a row lives after its last announcement.
    explicit HallRows(int64_t silenceMs = kHallSilenceMs) : mSilenceMs(silenceMs) {}

    // An announcement for the list: a label already listed (byte for byte)
    // only renews that row, whoever announces it; a new label becomes a row
    // made by `make` (a plain HallRow without one) while fewer than kMaxRows
    // are listed. Dropped for a game type the hall does not take, or a
    // type-kHallEmulatorGame-less game without its emulator.
    Offer offer(const HallAnnouncement& announcement, EmuItem* emu, int64_t nowMs, const RowMaker& make = nullptr);
    // Drops every row silent for more than the silence at nowMs (also one
    // stamped later than now: the clock was set back). The rows dropped.
    size_t dropSilent(int64_t nowMs);

    size_t size() const { return mRows.size(); }
    HallRow* at(size_t index) const { return index < mRows.size() ? mRows[index].get() : nullptr; }
    void clear() { mRows.clear(); }

private:
    int64_t mSilenceMs;
    std::vector<std::unique_ptr<HallRow>> mRows;
};
