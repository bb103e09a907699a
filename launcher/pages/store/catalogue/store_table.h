// The store's catalogue as one static table of fixed-size records, rebuilt
// from the cache folder by storeParse.
#pragma once

#include <cstdint>

enum { STORE_MAX_LISTS = 16, STORE_MAX_ITEMS = 256 };

// One package of a category.
struct DB_STORE_ITEM {
    char package[32];  // archive and folder name; plain or empty
    char label[128];
    char description[256];
    int32_t size;  // archive bytes
    char version[32];
    char date[16];
    char category[128];
};

// One category; `count` rows are shown, those past the parsed entries blank.
struct DB_STORE_LIST {
    char package[32];  // names the category's file and icon; plain or empty
    char label[128];
    char description[256];
    DB_STORE_ITEM list[STORE_MAX_ITEMS];
    int32_t count;  // 0 to STORE_MAX_ITEMS
    char version[32];
    char date[16];
    char category[128];
};

// The whole store.
struct DB_STORE_SERVER {
    char package[32];
    DB_STORE_LIST list[STORE_MAX_LISTS];
    int32_t count;  // 0 to STORE_MAX_LISTS
    char cache[1024];
    char label[128];
    char description[256];
    char version[32];
    char date[16];
};

// Rebuilds the table from /mnt/UDISK/Store/.cache and returns it, always
// the same block. Keys use the localised lookup; counts are held to the
// limits; an entry whose "package" is not a plain name is skipped; texts
// are cut on character boundaries. Not for two threads at once; a page that
// keeps a record past the next parse keeps a copy.
DB_STORE_SERVER* storeParse();
