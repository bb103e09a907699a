/*
 * Fills the global catalogue lists by walking a fixed table of folders, each row pairing a folder
 * with its list and the reader for that list's record type. For each row the folder's show.json is
 * loaded before its entries, since the readers look up show flags while they build records. Each
 * entry's config.json is parsed, lent to the reader and freed again. Entries that fail at any step
 * are passed over and the walk goes on.
 */
#include "catalogue_loader.h"

#include "app_items.h"
#include "catalogue_lists.h"
#include "emu_items.h"
#include "json_file.h"
#include "recent_list.h"
#include "show_config.h"
#include "zorvik_logger.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// list loses its type here, and the reader casts it back, so a row must pair a list with the
// reader for its element type; the compiler can't check this.
struct CatalogueFolder {
    const char* root;
    void* list;
    CatalogueReader reader;
};

// The order matters: a record read later replaces one with the same launch
// path. There is no UDISK folder for Best and Ports.
const CatalogueFolder kCatalogueFolders[] = {
    {"/usr/zorvik/apps", &gAppList, handleAppItemList},      {"/mnt/SDCARD/Emus", &gEmuList, handleEmuItemList},
    {"/mnt/UDISK/Emus", &gEmuList, handleEmuItemList},       {"/mnt/exUDISK/Emus", &gEmuList, handleEmuItemList},
    {"/mnt/SDCARD/Apps", &gAppList, handleAppItemList},      {"/mnt/UDISK/Apps", &gAppList, handleAppItemList},
    {"/mnt/exUDISK/Apps", &gAppList, handleAppItemList},     {"/mnt/SDCARD/Best", &gBestEmuList, handleEmuItemList},
    {"/mnt/exUDISK/Best", &gBestEmuList, handleEmuItemList}, {"/mnt/SDCARD/Ports", &gPortList, handleAppItemList},
    {"/mnt/exUDISK/Ports", &gPortList, handleAppItemList},
};

void readEntry(void* list, const char* root, const char* entry, const char* fileName, CatalogueReader reader) {
    std::string path = std::string(root) + "/" + entry + "/" + fileName;
    struct stat st;
    // A plain file in the folder ends here too: "notes.txt/config.json" can't be found.
    if (stat(path.c_str(), &st) != 0) {
        tprintf("stat %s fail\n", path.c_str());
        return;
    }
    tprintf("parse %s\n", path.c_str());
    JsonFileStatus status;
    cJSON* json = readJsonFile(path.c_str(), &status);
    if (status == JsonFileStatus::kNotOpened) {
        tprintf("open %s fail\n", path.c_str());
    } else if (status == JsonFileStatus::kNotRead) {
        // A file that was read but is not JSON gives a null json and is skipped without a log
        // line.
        tprintf("load %s fail\n", path.c_str());
    } else if (json) {
        reader(list, root, entry, json);
        cJSON_Delete(json);
    }
}

}  // namespace

int loadListFromDir(void* list, const char* root, const char* fileName, CatalogueReader reader) {
    tprintf("open %s\n", root);
    DIR* folder = opendir(root);
    if (!folder) return 0;
    while (struct dirent* entry = readdir(folder)) {
        // This also passes over "." and "..", which readdir returns.
        if (entry->d_name[0] == '.') continue;
        readEntry(list, root, entry->d_name, fileName, reader);
    }
    closedir(folder);
    return 0;
}

// The catalogue lists are not emptied first. On a second call, emulators with an empty launch path
// would be added again, so clearEmusApps belongs before a reload.
void loadEmusApps() {
    readRecentList();
    for (const CatalogueFolder& folder : kCatalogueFolders) {
        loadShowConf(folder.root, kShowConfFile, showConfList());
        loadListFromDir(folder.list, folder.root, kConfigFile, folder.reader);
    }
}

void clearEmusApps() {
    gRecentList.clear();
    gAppList.clear();
    gEmuList.clear();
    gBestEmuList.clear();
    gPortList.clear();
}
