/*
 * Turns an emulator's config.json into a record, keeps the list sorted by label, and finds
 * emulators again by path prefix. The handler tests the whole acceptance rule before anything is
 * built or removed, so a refused file leaves the list as it was. After that it builds the record,
 * drops an earlier one with the same launch path and inserts the new one at its label's place. The
 * two finders compare the joined paths stored in the records, not the text written in config.json.
 */
#include "emu_items.h"

#include "catalogue_lists.h"
#include "catalogue_records.h"
#include "config_values.h"
#include "show_config.h"
#include "zorvik_logger.h"

#include <vector>

namespace {

using config_values::joinIfGiven;
using config_values::joinPath;
using config_values::text;

// The type check matters because cJSON_GetArraySize also counts the members of an object: {"x":1}
// would give 1, but gives 0 here.
int arraySize(const cJSON* json, const char* key) {
    const cJSON* item = cJSON_GetObjectItem(json, key);
    return cJSON_IsArray(item) ? cJSON_GetArraySize(item) : 0;
}

std::vector<LaunchItem> readLaunchList(const cJSON* json, const char* root, const char* entry) {
    std::vector<LaunchItem> items;
    const cJSON* list = cJSON_GetObjectItem(json, "launchlist");
    if (!cJSON_IsArray(list)) return items;
    const cJSON* element = nullptr;
    cJSON_ArrayForEach(element, list) {
        const char* name = text(element, "name");
        const char* launch = text(element, "launch");
        // An element without both strings is left out, so the result can be empty even though
        // accepted() counted elements.
        if (name && launch) items.push_back(LaunchItem{name, joinPath(root, entry, launch)});
    }
    return items;
}

bool accepted(const cJSON* json) {
    bool launchable = text(json, "launch") || arraySize(json, "launchlist") > 0;
    // text() gives a non-null pointer for an empty string, so "gamelist":"" is enough here.
    bool hasRoms = (text(json, "rompath") && text(json, "imgpath")) || text(json, "gamelist");
    return text(json, "label") && text(json, "icon") && launchable && hasRoms;
}

// Relies on accepted(): label and icon are used without a null check, while launch, rompath and
// imgpath may be absent and then stay empty.
EmuItem readEmu(const cJSON* json, const char* root, const char* entry) {
    EmuItem emu;
    emu.label = text(json, "label");
    emu.icon = joinPath(root, entry, text(json, "icon"));
    const char* iconsel = text(json, "iconsel");
    emu.iconsel = iconsel && iconsel[0] ? joinPath(root, entry, iconsel) : emu.icon;
    emu.iconsmall = config_values::kDefaultListIcon;
    emu.iconlist = config_values::kDefaultListIcon;
    joinIfGiven(emu.iconsmall, json, "iconsmall", root, entry);
    joinIfGiven(emu.iconlist, json, "iconlist", root, entry);
    joinIfGiven(emu.launch, json, "launch", root, entry);
    joinIfGiven(emu.rompath, json, "rompath", root, entry);
    joinIfGiven(emu.imgpath, json, "imgpath", root, entry);
    const char* gamelist = text(json, "gamelist");
    // An empty "gamelist" passes accepted() but must not be joined, or it would name the
    // emulator's folder.
    if (gamelist && gamelist[0]) emu.gamelist = joinPath(root, entry, gamelist);
    joinIfGiven(emu.background, json, "background", root, entry);
    if (const char* colour = text(json, "themecolor")) emu.themecolor = config_values::hexColour(colour);
    joinIfGiven(emu.effectsh, json, "effectsh", root, entry);
    emu.root = root;
    emu.shortname = config_values::flag(json, "shortname");
    emu.hidebios = config_values::flag(json, "hidebios");
    // Looked up by the label just read, so in a localised config the show list must hold the
    // localised label.
    emu.show = showFlagFor(emu.label);
    if (const char* extensions = text(json, "extlist")) emu.extlist = config_values::splitExtensions(extensions);
    emu.launchlist = readLaunchList(json, root, entry);
    return emu;
}

}  // namespace

void handleEmuItemList(void* list, const char* root, const char* entryName, cJSON* json) {
    if (!accepted(json)) return;
    auto& emus = *static_cast<std::vector<EmuItem>*>(list);
    EmuItem emu = readEmu(json, root, entryName);
    // Emulators known only by their launch list share the empty path and
    // never replace each other.
    if (!emu.launch.empty()) {
        for (auto it = emus.begin(); it != emus.end(); ++it) {
            if (it->launch == emu.launch) {
                tprintf("remove app %s\n", it->launch.c_str());
                emus.erase(it);
                break;
            }
        }
    }
    tprintf("add %s run(%s), rom(%s), img(%s), icon(%s), iconsel(%s), color(%s) , effect(%s)\n", emu.label.c_str(),
            emu.launch.c_str(), emu.rompath.c_str(), emu.imgpath.c_str(), emu.icon.c_str(), emu.iconsel.c_str(),
            emu.themecolor.c_str(), emu.effectsh.c_str());
    // Stops at the first label greater than the new one, so equal labels keep their reading order:
    // "GB" added to GB, NES goes between them. The order is by bytes, with capitals before small
    // letters.
    auto place = emus.begin();
    while (place != emus.end() && !(emu.label < place->label)) ++place;
    emus.insert(place, std::move(emu));
}

namespace {
// The empty prefix is refused because it would match any text; a text shorter than the prefix
// compares unequal.
bool startsWith(const std::string& text, const std::string& prefix) {
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

// The pointer leads into one of the global vectors, so adding to or removing from that list can
// leave it dangling.
EmuItem* findEmuByLaunch(const std::string& text) {
    for (std::vector<EmuItem>* list : {&gEmuList, &gBestEmuList}) {
        for (EmuItem& emu : *list) {
            if (startsWith(text, emu.launch)) return &emu;
        }
    }
    return nullptr;
}

// When several ROM folders begin the path, the earliest in the list is taken, which is label order
// for lists filled by handleEmuItemList.
int findEmuByRomPath(const std::vector<EmuItem>& list, const std::string& path) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (startsWith(path, list[i].rompath)) return static_cast<int>(i);
    }
    return -1;
}
