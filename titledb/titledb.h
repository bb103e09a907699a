// libtitledb: display titles of arcade ROM sets ("sf2" -> "Street Fighter
// II: ..."), in English and, where known, in Chinese.
#pragma once

#define TITLEDB_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// One table entry. Each table ends with {null, ""}, which never matches.
typedef struct GameTitleEntry {
    const char* romname;  // set name: a-z, 0-9 and '_', unique, ascending bytes
    const char* title;    // UTF-8 display title
} GameTitleEntry;

TITLEDB_EXPORT extern const GameTitleEntry s_mamedb_en[];
TITLEDB_EXPORT extern const GameTitleEntry s_mamedb_ch[];

// The title of romname (exact, case-sensitive), or null. A lang that starts
// with "ch.lang" looks in the Chinese table first, then in the English one;
// any other lang, null included, only in the English one. The result points
// into the tables and stays valid for the life of the process.
TITLEDB_EXPORT const char* GetGameName(const char* lang, const char* romname);

#ifdef __cplusplus
}
#endif
