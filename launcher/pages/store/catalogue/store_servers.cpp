/*
 * Keeps the list of store servers and decides which one gStoreUrl names. At start-up loadStoreUrls
 * fills the list and checks the saved server against it; later the chooser finds its ticked row
 * with storeUrlTickIndex and switches with chooseStoreServer. Both ways of changing the server go
 * through setStoreUrl, which owns the heap copy behind gStoreUrl.
 */
#include "store_servers.h"

#include "store_files.h"
#include "store_paths.h"
#include "store_values.h"

#include "file_reader.h"
#include "local_json.h"
#include "system_state.h"
#include "zorvik_logger.h"

#include <cstdlib>
#include <cstring>

#ifndef STORE_DEFAULT_SERVER
#error "STORE_DEFAULT_SERVER is the build setting of the default store server"
#endif

std::vector<StoreUrl> gStoreUrls;

namespace {

void setStoreUrl(const char* value) {
    // Copied before the old value is freed, so value may point into gStoreUrl, and a failed
    // allocation keeps the old server.
    char* copy = strdup(value);
    if (!copy) return;
    free(gStoreUrl);
    gStoreUrl = copy;
}

const char* textOf(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItem(object, key);
    return cJSON_IsString(item) && item->valuestring ? item->valuestring : "";
}

}  // namespace

const char* storeDefaultServer() { return STORE_DEFAULT_SERVER; }

std::vector<StoreUrl> parseStoreUrls(const std::string& text) {
    std::vector<StoreUrl> servers;
    cJSON* json = cJSON_Parse(text.c_str());
    for (const cJSON* element = cJSON_IsArray(json) ? json->child : nullptr; element; element = element->next) {
        StoreUrl server{textOf(element, "name"), textOf(element, "url")};
        if (server.name.empty() || !isServerValue(server.url)) {
            if (!server.url.empty()) tprintf("store url %s ignored\n", server.url.c_str());
            continue;
        }
        servers.push_back(std::move(server));
    }
    cJSON_Delete(json);
    return servers;
}

void loadStoreUrls() {
    std::string text;
    // An unreadable file leaves the list empty, which leads to the default server below.
    gStoreUrls.clear();
    if (readWholeFile(store_paths::kStoreUrlsFile, store_paths::kCatalogueFileMax, &text) == 0)
        gStoreUrls = parseStoreUrls(text);
    bool keep = !gStoreUrls.empty() && gStoreUrl && isServerValue(gStoreUrl);
    if (gStoreUrl && !keep) tprintf("storeurl %s not used\n", gStoreUrl);
    if (!keep) setStoreUrl(storeDefaultServer());
}

bool isSameServer(const char* current, const char* server) {
    size_t length = std::strlen(server);
    if (length == 0 || std::strncmp(current, server, length) != 0) return false;
    // The character after the match decides: "host1" fits "host1:80" and "host1/x" but not
    // "host10".
    char next = current[length];
    return next == '\0' || next == '/' || next == ':';
}

int storeUrlTickIndex(const char* current) {
    if (!current) return -1;
    if (isSameServer(current, storeDefaultServer())) return 0;
    int tick = -1;
    for (size_t i = 0; i < gStoreUrls.size(); ++i)
        if (isSameServer(current, gStoreUrls[i].url.c_str())) tick = static_cast<int>(i) + 1;
    // Without a break in the loop, the later of two matching rows gets the tick.
    return tick;
}

int chooseStoreServer(int row) {
    // Row 0 is the default, so with two listed servers rows 0 to 2 are valid.
    if (row < 0 || static_cast<size_t>(row) > gStoreUrls.size()) return -1;
    setStoreUrl(row == 0 ? storeDefaultServer() : gStoreUrls[row - 1].url.c_str());
    // Without a cache the next storeLoadCatalogue(true) parses a count of 0 and fetches from the
    // new server.
    if (removeTree(store_paths::kCacheFolder) != 0) tprintf("remove %s fail\n", store_paths::kCacheFolder);
    return 0;
}
