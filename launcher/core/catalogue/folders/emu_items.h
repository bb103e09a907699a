// An emulator's config.json into an EmuItem of the Emus and Best lists.
//
// Keys (localised lookup; another JSON type counts as absent): "label" and
// "icon" required; "launch" or a non-empty "launchlist" required; "rompath"
// with "imgpath", or "gamelist", required. Paths are joined to the folder
// (config_values::joinPath); "iconsel" defaults to the icon, "iconsmall" and
// "iconlist" to "skin/ic-game.png"; "themecolor" is taken when it is six hex
// digits; "shortname" and "hidebios" are number flags; "extlist" is split
// at "|"; "launchlist" holds {"name", "launch"} objects.
#pragma once

#include "catalogue_records.h"

#include <cjson/cJSON.h>

#include <string>
#include <vector>

// list is a std::vector<EmuItem>. Adds the emulator in label order, after
// removing the first record with the same non-empty launch path (the
// folder read later wins); a config.json that fails the rules changes
// nothing. The caller keeps and frees json.
void handleEmuItemList(void* list, const char* root, const char* entryName, cJSON* json);

// The emulator a saved launch path names: the first of gEmuList, then of
// gBestEmuList, whose non-empty launch path begins the text; else null.
EmuItem* findEmuByLaunch(const std::string& text);
// The emulator whose non-empty ROM folder begins path, in list; else -1.
int findEmuByRomPath(const std::vector<EmuItem>& list, const std::string& path);
