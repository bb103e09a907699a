// An app's or port's config.json into an AppItem of the app and port lists.
//
// Keys (localised lookup; another JSON type counts as absent): "label",
// "icon" and "launch" required; "iconsel" (the icon when absent or empty),
// "iconsmall" and "iconlist" ("skin/ic-game.png" when absent), "background"
// and "effectsh" joined to the folder (config_values::joinPath);
// "description" and "package" as written; "themecolor" when six hex digits.
#pragma once

#include "catalogue_records.h"

#include <cjson/cJSON.h>

#include <vector>

// list is a std::vector<AppItem>. Appends the app, after removing the first
// record with the same launch path (the folder read later wins).
void handleAppItemList(void* list, const char* root, const char* entryName, cJSON* json);

// Reads every app folder of folder into list (not emptied first), with the
// folder's show.json in force. 0.
int loadAppListFromDir(std::vector<AppItem>& list, const char* folder);

// The first app whose launch path, over its whole length, begins path; -1.
int findAppIdx(std::vector<AppItem>& list, const char* path);
