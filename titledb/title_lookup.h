// The lookup behind GetGameName, over any pair of tables, so that it can be
// tried on small ones.
#pragma once

#include "titledb.h"

#include <cstddef>

struct TitleTable {
    const GameTitleEntry* entries;
    size_t count;  // end mark included
};

// Title of romname in table, or null. The keys before the end mark must be
// non-null, unique and ascending.
const char* findTitle(TitleTable table, const char* romname);

// GetGameName's rule: Chinese table first for a lang starting "ch.lang".
const char* findGameName(TitleTable chinese, TitleTable english, const char* lang, const char* romname);
