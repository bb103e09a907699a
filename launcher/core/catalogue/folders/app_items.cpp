/*
 * Builds app records from parsed config.json objects and lets a later record take the place of an
 * earlier one with the same launch path. A folder read loads show.json first, then passes each
 * config.json to the handler, which checks the required keys, has the record built and appends it.
 * The show flag is fixed while the record is built, so a show list loaded afterwards does not
 * change it.
 */
#include "app_items.h"

#include "catalogue_loader.h"
#include "config_values.h"
#include "show_config.h"
#include "zorvik_logger.h"

#include <cstring>

namespace {

using config_values::joinIfGiven;
using config_values::joinPath;
using config_values::text;

// "label", "icon" and "launch" must be present: a null label assigned to a std::string is
// undefined behaviour, and the caller has checked all three.
AppItem readApp(const cJSON* json, const char* root, const char* entry) {
    AppItem app;
    app.label = text(json, "label");
    app.icon = joinPath(root, entry, text(json, "icon"));
    // An empty "iconsel" would join to the folder itself, which is no picture.
    const char* iconsel = text(json, "iconsel");
    app.iconsel = iconsel && iconsel[0] ? joinPath(root, entry, iconsel) : app.icon;
    // The defaults go in first because joinIfGiven leaves the field alone when the key is absent.
    app.iconsmall = config_values::kDefaultListIcon;
    app.iconlist = config_values::kDefaultListIcon;
    joinIfGiven(app.iconsmall, json, "iconsmall", root, entry);
    joinIfGiven(app.iconlist, json, "iconlist", root, entry);
    const char* launch = text(json, "launch");
    tprintf("path is (%s)\n", launch);
    app.launch = joinPath(root, entry, launch);
    app.root = root;
    if (const char* description = text(json, "description")) app.description = description;
    if (const char* package = text(json, "package")) app.package = package;
    joinIfGiven(app.background, json, "background", root, entry);
    if (const char* colour = text(json, "themecolor")) app.themecolor = config_values::hexColour(colour);
    joinIfGiven(app.effectsh, json, "effectsh", root, entry);
    app.show = showFlagFor(app.label);
    return app;
}

}  // namespace

void handleAppItemList(void* list, const char* root, const char* entryName, cJSON* json) {
    if (!text(json, "label") || !text(json, "icon") || !text(json, "launch")) return;
    auto& apps = *static_cast<std::vector<AppItem>*>(list);
    AppItem app = readApp(json, root, entryName);
    // The joined paths are compared, so "run.sh" in two app folders makes two different apps.
    for (auto it = apps.begin(); it != apps.end(); ++it) {
        if (it->launch == app.launch) {
            tprintf("remove app %s\n", it->launch.c_str());
            apps.erase(it);
            // erase invalidates the iterator, so the loop must end here.
            break;
        }
    }
    // Logged before the move below, which takes the strings out of app.
    tprintf("add %s icon(%s) iconsel(%s) launch(%s)\n", app.label.c_str(), app.icon.c_str(), app.iconsel.c_str(),
            app.launch.c_str());
    apps.push_back(std::move(app));
}

int loadAppListFromDir(std::vector<AppItem>& list, const char* folder) {
    loadShowConf(folder, kShowConfFile, showConfList());
    return loadListFromDir(&list, folder, kConfigFile, handleAppItemList);
}

int findAppIdx(std::vector<AppItem>& list, const char* path) {
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string& launch = list[i].launch;
        // An empty launch path would compare zero characters and so match any path.
        if (!launch.empty() && strncmp(path, launch.c_str(), launch.size()) == 0) return static_cast<int>(i);
    }
    return -1;
}
