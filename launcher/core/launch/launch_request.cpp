#include "launch_request.h"

#include "catalogue_lists.h"
#include "launch_handoff.h"
#include "window_types.h"

namespace {

bool runsEmulatorLine(const LaunchRequest& request) {
    if (request.type == MENU_EMU_ROMS || request.type == MENU_SEARCH_EMU) return true;
    return request.type == MENU_SEARCH_ALL && request.emu && !request.emu->launch.empty();
}

// The built-in system whose ROM folder holds rompath, by its position in
// gBuiltInEmuList (game type MENU_ARCADE + position); null when none does.
const EmuItem* builtInSystemOf(const std::string& rompath, int* type) {
    for (size_t i = 0; i < gBuiltInEmuList.size(); ++i) {
        const EmuItem& system = gBuiltInEmuList[i];
        if (!system.rompath.empty() && rompath.compare(0, system.rompath.size(), system.rompath) == 0) {
            *type = static_cast<int>(i) + MENU_ARCADE;
            return &system;
        }
    }
    return nullptr;
}

}  // namespace

int startLaunch(const LaunchRequest& request) {
    if (request.app) return loadapp_internal(request.app, request.type);
    const char* label = request.label.c_str();
    const char* rom = request.rompath.c_str();
    const char* img = request.imgpath.c_str();
    const char* host = request.hostip.empty() ? nullptr : request.hostip.c_str();
    if (runsEmulatorLine(request))
        return emu_loadrom_internal(label, request.emu, rom, img, request.type, host, request.launchIdx);
    // A search over every list finds built-in systems' ROMs too; they start
    // with their system's type and page.
    int type = request.type;
    const EmuItem* system = type == MENU_SEARCH_ALL ? builtInSystemOf(request.rompath, &type) : nullptr;
    if (system)
        return defemu_loadrom_internal(label, rom, img, type, host, system->background, system->themecolor,
                                       system->effectsh);
    return defemu_loadrom_internal(label, rom, img, type, host, request.background, request.themecolor,
                                   request.effectsh);
}
