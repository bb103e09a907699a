/*
 * Finds which emulators' databases match a text and keeps those connections open for the list.
 * catalogueCandidates gathers what each search needs, findSources tries the candidates in turn
 * through openSearchSource, and the matches collect in a FoundSources. That object closes whatever
 * it still holds when destroyed, so a caller that takes sources over must empty its vector.
 */
#include "db_search_sources.h"

#include "catalogue_lists.h"
#include "rom_db.h"
#include "rom_db_names.h"
#include "rom_list_query.h"
#include "window_types.h"
#include "zorvik_logger.h"

#include <sys/time.h>

namespace {

// Whole milliseconds: 2 s and 345678 µs give 2345.
long nowMs() {
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    return tv.tv_sec * 1000L + tv.tv_usec / 1000;
}

}  // namespace

FoundSources::FoundSources(FoundSources&& other) noexcept
    : text(std::move(other.text)), sources(std::move(other.sources)) {
    // The sources hold plain connection pointers, so the object moved from must end up empty, or
    // its destructor would close connections the new one uses.
    other.sources.clear();
}

FoundSources& FoundSources::operator=(FoundSources&& other) noexcept {
    if (this != &other) {
        // The connections held so far are closed before their pointers are overwritten.
        closeAll();
        text = std::move(other.text);
        sources = std::move(other.sources);
        other.sources.clear();
    }
    return *this;
}

FoundSources::~FoundSources() { closeAll(); }

void FoundSources::closeAll() {
    for (DBSearchSource& source : sources) closeRomDb(source.db);
    sources.clear();
}

SourceCandidate sourceCandidate(EmuItem* emu, int type, int index) {
    return {emu, type, index, emu->rompath, searchesChineseTitles(*emu)};
}

// One index runs through both loops: with three built-in systems they get 0 to 2 and types from
// MENU_ARCADE up, and the first of gEmuList gets 3. Candidates point into these lists, so the
// lists must not be resized while candidates or sources are in use.
std::vector<SourceCandidate> catalogueCandidates() {
    std::vector<SourceCandidate> candidates;
    int index = 0;
    for (size_t i = 0; i < gBuiltInEmuList.size(); ++i, ++index)
        candidates.push_back(sourceCandidate(&gBuiltInEmuList[i], MENU_ARCADE + static_cast<int>(i), index));
    for (EmuItem& emu : gEmuList) candidates.push_back(sourceCandidate(&emu, MENU_EMU_ROMS, index++));
    return candidates;
}

bool openSearchSource(const SourceCandidate& candidate, const std::string& text, DBSearchSource* source) {
    // An emulator listed by its gameList alone has no ROM folder, and so
    // no database: opening would make one beside the root.
    if (candidate.rompath.empty()) return false;
    const std::string name = romDbBaseName(candidate.rompath);
    sqlite3* db = openRomDb(romDbPath(candidate.rompath), RomDbUse::List);
    if (!db) return false;
    RomListFilter filter;
    filter.search = text;
    filter.chineseTitles = candidate.chineseTitles;
    int count = 0;
    // A failed count and a count of 0 both close the connection here and leave *source unset.
    if (countRomList(db, name, filter, __LINE__, &count) != 0 || count <= 0) {
        closeRomDb(db);
        return false;
    }
    *source = {db, name, count, candidate.emu, candidate.type, candidate.index};
    tprintf("%s %d items\n", name.c_str(), count);
    return true;
}

FoundSources findSources(const std::vector<SourceCandidate>& candidates, const std::string& text,
                         const std::function<bool()>& stillWanted) {
    FoundSources found;
    found.text = text;
    const long start = nowMs();
    for (const SourceCandidate& candidate : candidates) {
        // Asked between candidates, so a count already running is finished first.
        if (stillWanted && !stillWanted()) break;
        DBSearchSource source;
        if (!openSearchSource(candidate, text, &source)) continue;
        // Copying the plain struct passes the connection on: from here found is the one to close
        // it.
        found.sources.push_back(source);
        tprintf("%s have %d items\n", candidate.rompath.c_str(), source.num);
    }
    tprintf("prepare cost %dms\n", static_cast<int>(nowMs() - start));
    return found;
}
