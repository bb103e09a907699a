// Reading the whole catalogue from its folders on the internal storage,
// the SD card and the external disk, and reading one folder of records.
#pragma once

#include <cjson/cJSON.h>

// Reads one record from the parsed config.json of root/entryName into list;
// it must not keep json.
typedef void (*CatalogueReader)(void* list, const char* root, const char* entryName, cJSON* json);

constexpr char kConfigFile[] = "config.json";

// Calls reader for root/<entry>/fileName of every entry of root whose name
// does not begin with ".", in directory order, that reads whole and parses.
// Loads no show.json. 0.
int loadListFromDir(void* list, const char* root, const char* fileName, CatalogueReader reader);

// Reads the recent list, then every catalogue folder in its fixed order,
// each with its own show.json in force.
void loadEmusApps();
// Empties the recent list and the four catalogue lists; touches no file.
void clearEmusApps();
