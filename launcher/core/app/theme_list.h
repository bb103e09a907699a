// The theme list: each theme folder's config.json applied over the built-in
// theme (theme_config.h holds the keys).
#pragma once

#include "skin.h"

#include <cjson/cJSON.h>

#include <vector>

// list is a std::vector<ThemeItem>. Appends the theme of dir/sub, or
// nothing without a string "name"; two folders of one name give two themes.
void handleThemeItemList(void* list, const char* dir, const char* sub, cJSON* config);

// The themes found at start-up (Themes of the internal storage, else of
// the card).
extern std::vector<ThemeItem> gThemeList;
// Fills gThemeList from the theme folder in use.
void loadThemeList();
