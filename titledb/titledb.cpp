/*
 * Answers GetGameName by handing both built-in tables and their counts to findGameName.
 */
#include "title_lookup.h"
#include "title_tables.h"

const char* GetGameName(const char* lang, const char* romname) {
    return findGameName({s_mamedb_ch, kMamedbChCount}, {s_mamedb_en, kMamedbEnCount}, lang, romname);
}
