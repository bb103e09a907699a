/*
 * Decides which announced games the hall lists and for how long. A caller finds the emulator with
 * findHallEmulator and hands it with the announcement to HallRows::offer, which drops the game,
 * renews the row with the same label or builds a new one through makeHallRowData; dropSilent later
 * removes rows that went quiet. Rows keep pointers into the catalogue vectors, so those must not
 * reallocate while rows exist. Nothing here locks, so the calls on one HallRows have to come from
 * one thread.
 */
#include "hall_rows.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "catalogue_lists.h"
#include "log_text.h"
#include "zorvik_logger.h"

namespace {

// Every byte but the unreserved ones and the separators as %XX: a name
// with spaces or non-ASCII letters is one path for the host's server.
std::string percentEncodedPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        // isalnum is undefined for negative values, which the bytes of a non-ASCII letter have
        // where char is signed, hence the unsigned copy.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += c;
        } else {
            // Room for three characters and the terminator: a space becomes %20 and a literal
            // percent sign %25.
            char escaped[4];
            snprintf(escaped, sizeof escaped, "%%%02X", byte);
            out += escaped;
        }
    }
    return out;
}

EmuItem* firstWithLabelPrefix(std::vector<EmuItem>& list, const std::string& prefix) {
    for (EmuItem& emu : list) {
        // "FC" matches "FC Nintendo". A label shorter than the prefix does not match, while an
        // empty prefix matches the first entry.
        if (emu.label.compare(0, prefix.size(), prefix) == 0) return &emu;
    }
    return nullptr;
}

}  // namespace

int hallGameType(int gametype) {
    if (std::find(std::begin(kHallSearchGames), std::end(kHallSearchGames), gametype) != std::end(kHallSearchGames)) {
        return kHallEmulatorGame;
    }
    if (gametype == kHallEmulatorGame || (gametype >= kHallFirstBuiltIn && gametype <= kHallLastBuiltIn)) {
        return gametype;
    }
    return -1;
}

EmuItem* findHallEmulator(const HallAnnouncement& announcement, std::vector<EmuItem>& emus, std::vector<EmuItem>& best,
                          std::vector<EmuItem>& builtIns) {
    const int type = hallGameType(announcement.gametype);
    if (type == kHallEmulatorGame) {
        if (!announcement.hasGamelabel) return nullptr;
        EmuItem* emu = firstWithLabelPrefix(emus, announcement.gamelabel);
        return emu ? emu : firstWithLabelPrefix(best, announcement.gamelabel);
    }
    if (type < kHallFirstBuiltIn) return nullptr;
    // Type 7 gives index 2, the third record, so builtIns has to be in the order of the type
    // numbers.
    const size_t index = static_cast<size_t>(type - kHallFirstBuiltIn);
    return index < builtIns.size() ? &builtIns[index] : nullptr;
}

EmuItem* findHallEmulator(const HallAnnouncement& announcement) {
    return findHallEmulator(announcement, gEmuList, gBestEmuList, gBuiltInEmuList);
}

HallRowData makeHallRowData(const HallAnnouncement& announcement, EmuItem* emu, int64_t nowMs) {
    HallRowData data;
    data.label = announcement.label;
    data.iconUrl = "http://" + announcement.hostip + "/" + percentEncodedPath(announcement.iconpath);
    data.iconPath = kCardRoot + announcement.iconpath;
    data.romPath = kCardRoot + announcement.rompath;
    data.hostIp = announcement.hostip;
    data.emu = emu;
    data.gameType = hallGameType(announcement.gametype);
    data.lastSeenMs = nowMs;
    return data;
}

std::string HallRow::subLabel() const { return mData.emu ? mData.emu->label + " " + mData.hostIp : mData.hostIp; }

HallRows::Offer HallRows::offer(const HallAnnouncement& announcement, EmuItem* emu, int64_t nowMs,
                                const RowMaker& make) {
    const int type = hallGameType(announcement.gametype);
    tprintf("emuitem is %p,  gametypeval = %d, gamelabelstr = %s\n", static_cast<void*>(emu), announcement.gametype,
            logSafeText(announcement.gamelabel).c_str());
    // Tested before the labels are compared, so an announcement refused here does not keep a
    // listed row of the same label alive either.
    if (type < 0 || (!emu && type != kHallEmulatorGame)) return Offer::Dropped;
    for (const std::unique_ptr<HallRow>& row : mRows) {
        if (row->data().label != announcement.label) continue;
        tprintf("update item %s %lld->%lld\n", logSafeText(announcement.label).c_str(),
                static_cast<long long>(row->data().lastSeenMs), static_cast<long long>(nowMs));
        // Only the time changes: the row keeps the host, paths and emulator of the announcement
        // that made it.
        row->seenAt(nowMs);
        return Offer::Renewed;
    }
    // Comes after the renewal loop, so a full list still renews the rows it has.
    if (mRows.size() >= kMaxRows) {
        tprintf("hall list full, %s not listed\n", logSafeText(announcement.label).c_str());
        return Offer::Dropped;
    }
    HallRowData data = makeHallRowData(announcement, emu, nowMs);
    mRows.push_back(make ? make(std::move(data)) : std::make_unique<HallRow>(std::move(data)));
    return Offer::Added;
}

size_t HallRows::dropSilent(int64_t nowMs) {
    const size_t before = mRows.size();
    mRows.erase(std::remove_if(mRows.begin(), mRows.end(),
                               [this, nowMs](const std::unique_ptr<HallRow>& row) {
                                   // The cast turns a negative age into a huge one: now 10000 with
                                   // a stamp of 12000 gives -2000, which exceeds any normal
                                   // silence, so the row goes. With the default silence an age of
                                   // exactly 3000 stays and 3001 goes.
                                   const uint64_t silent = static_cast<uint64_t>(nowMs - row->data().lastSeenMs);
                                   if (silent <= static_cast<uint64_t>(mSilenceMs)) return false;
                                   tprintf("%s timeout(now=%lld, timestamp=%lld), removed it\n",
                                           logSafeText(row->data().label).c_str(), static_cast<long long>(nowMs),
                                           static_cast<long long>(row->data().lastSeenMs));
                                   return true;
                               }),
                mRows.end());
    return before - mRows.size();
}
