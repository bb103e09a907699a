#include "title_lookup.h"

#include <algorithm>
#include <cstring>

const char* findTitle(TitleTable table, const char* romname) {
    if (romname == nullptr || table.count == 0) return nullptr;
    // The end mark stays outside the search; the keys before it are sorted,
    // so halving finds what a walk from the start would.
    const GameTitleEntry* first = table.entries;
    const GameTitleEntry* last = table.entries + table.count - 1;
    const GameTitleEntry* at = std::lower_bound(
        first, last, romname, [](const GameTitleEntry& e, const char* key) { return std::strcmp(e.romname, key) < 0; });
    if (at == last || std::strcmp(at->romname, romname) != 0) return nullptr;
    return at->title;
}

const char* findGameName(TitleTable chinese, TitleTable english, const char* lang, const char* romname) {
    if (romname == nullptr) return nullptr;
    if (lang != nullptr && std::strncmp(lang, "ch.lang", 7) == 0) {
        if (const char* title = findTitle(chinese, romname)) return title;
    }
    return findTitle(english, romname);
}
