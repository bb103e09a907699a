// The catalogue download and the loads of the store pages: the archive
// "store/cache.zip" of the server unpacks into a staging cache that
// replaces the old cache only when whole and its index.json parses, so a
// failed fetch keeps the old catalogue.
#pragma once

#include "store_table.h"
#include "wget_log.h"

#include <string>

// Starts fetching server's catalogue (server value, a "/" and
// "store/cache.zip"); ends a running download first. The download's id, or
// -1 when refused.
int storeUpdateCache(const char* server);

// Waits for catalogue download id to end, at most timeoutMs, and then ends
// it. Its last state; DOWNLOAD_FAILED after the timeout or for id -1.
inline constexpr int kCatalogueWaitMs = 120000;
int storeWaitCatalogue(int id, int timeoutMs = kCatalogueWaitMs);

// The catalogue part of the store page's load: parses the cache; when its
// count is 0 and download is set, fetches the catalogue of gStoreUrl,
// waits and parses again. The table (storeParse).
DB_STORE_SERVER* storeLoadCatalogue(bool download);

// The work of the store page's Refresh: fetches the catalogue of gStoreUrl
// again and waits for it. Its last state (DOWNLOAD_UNZIPPED when the new
// catalogue is in place).
int storeRefreshCatalogue();

// The last state reported by a catalogue download (0 before the first), and
// its latest progress.
int storeCatalogueState();
WGET_MSG storeCatalogueProgress();

// The icon of a category or a package in the cache; "" for a name that is
// not plain.
std::string storeIconPath(const char* package);
