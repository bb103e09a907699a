// The store servers: the list of storeurls.json, the server in use
// (gStoreUrl of the settings store) and the chooser's rows over them.
#pragma once

#include <string>
#include <vector>

struct StoreUrl {
    std::string name;
    std::string url;  // a server value (store_values.h)
};

// The servers of storeurls.json, in order.
extern std::vector<StoreUrl> gStoreUrls;

// The default store server: one build setting, a name that resolves nowhere
// unless the image sets a real one.
const char* storeDefaultServer();

// The elements of a storeurls.json text (an array of {"name", "url"}) whose
// name is not empty and whose url is a server value; others are skipped.
std::vector<StoreUrl> parseStoreUrls(const std::string& text);

// At start-up, after the settings are loaded: reads storeurls.json into
// gStoreUrls, then keeps the saved gStoreUrl only when the list is not
// empty and it is a server value; otherwise gStoreUrl becomes the default.
void loadStoreUrls();

// True when current names server: it begins with server and goes on with
// nothing, "/" or ":".
bool isSameServer(const char* current, const char* server);

// The chooser's rows: 0 the default server, 1 + i server i of gStoreUrls.
// The row that carries the tick for current, or -1; the default server's
// row wins over a listed one.
int storeUrlTickIndex(const char* current);

// Makes a row's server the one in use: gStoreUrl changes and the catalogue
// cache is removed. system.json is left to the settings store, which
// stores the server with the next save of the settings; until then the
// choice lasts for the running launcher. 0, or -1 for a row that is not
// one of the chooser's (nothing changes).
int chooseStoreServer(int row);
