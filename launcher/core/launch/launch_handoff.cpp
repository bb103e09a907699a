#include "launch_handoff.h"

#include "atomic_file.h"
#include "card_paths.h"
#include "card_platform.h"
#include "file_reader.h"
#include "key_layout.h"
#include "launch_line.h"
#include "launcher_key_shm.h"
#include "recent_list.h"
#include "shared_files.h"
#include "window_types.h"
#include "zorvik_logger.h"

#include <arpa/inet.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>

LaunchHooks gLaunchHooks;

namespace {

// A script run by sh; executable too, for an environment that runs it directly.
const mode_t kHandOffMode = 0755;
const char kOtherPlatformBios[] = "/mnt/P2EXT/system/neogeo.zip";

struct BuiltInSystem {
    int type;
    const char* name;  // in the host announcement
    const char* core;
    const char* home;
};

// The built-in systems that have a core; the others cannot be started.
const BuiltInSystem kBuiltInSystems[] = {
    {MENU_ARCADE, "ARCADE", "fbalpha2012", CARD_ROMS_FOLDER "/ARCADE/"},
    {MENU_NEOGEO, "NEOGEO", "fbalpha2012_neogeo", CARD_ROMS_FOLDER "/NEOGEO/"},
    {MENU_FC, "FC", "fceumm", CARD_ROMS_FOLDER "/FC/"},
};

const BuiltInSystem* builtInSystem(int type) {
    for (const BuiltInSystem& system : kBuiltInSystems) {
        if (system.type == type) return &system;
    }
    return nullptr;
}

// The netplay role of a launch; false for a host address that is no
// dotted IPv4 address.
bool netplayOf(const char* hostip, Netplay* netplay) {
    if (hostip) {
        in_addr address;
        *netplay = Netplay::Join;
        return inet_pton(AF_INET, hostip, &address) == 1;
    }
    *netplay = launcherKeySlot(MONITOR_NETPLAY_MODE) != 0 ? Netplay::Host : Netplay::None;
    return true;
}

int refuse(const char* why, const char* what) {
    tprintf("launch refused, %s: %s\n", why, what);
    return -1;
}

bool fileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The other platform's card keeps the NEOGEO BIOS apart from the games.
void copyNeogeoBios(const std::string& home) {
    std::string target = home + "/neogeo.zip";
    if (fileExists(target) || !fileExists(kOtherPlatformBios)) return;
    std::string bios;
    if (readWholeFile(kOtherPlatformBios, SIZE_MAX, &bios) != 0 ||
        replaceFileContent(target.c_str(), bios.data(), bios.size(), 0644) != 0)
        tprintf("copy %s to %s fail\n", kOtherPlatformBios, target.c_str());
}

// The arcade cores need the swap file the image turns on for them.
bool swapActive() {
    FILE* swaps = fopen("/proc/swaps", "r");
    if (!swaps) return false;
    char name[256];
    long size = 0;
    bool active = fscanf(swaps, "%*[^\n]\n%255s %*s %ld %*d %*d", name, &size) == 2;
    if (active) tprintf("swap file %s\n", name);
    fclose(swaps);
    return active && size > 0;
}

void showLoadingScreen(const std::string& background, const std::string& themecolor, const std::string& effectsh) {
    if (gLaunchHooks.showLoadingScreen) gLaunchHooks.showLoadingScreen(background, themecolor, effectsh);
}

// A recent list entry; rompath and imgpath are null for an app.
struct RecentEntry {
    const char* label;
    const char* launch;
    const char* rompath;
    const char* imgpath;
    int type;
};

// The announcement of a game this console hosts, with the recent entry's
// label, ROM path and type. The built-in systems announce as soon as their
// line stands, before it is written; the emulators once the launch is recorded.
struct HostAnnouncement {
    enum When { Never, BeforeHandOff, AfterRecent } when = Never;
    const char* imgpath = nullptr;
    const char* gamelabel = nullptr;
};

// What every launch does with its line, in one order: [announce,] log it,
// write it (refused when that fails), set the game's key layout (ROMs
// only; an app keeps the layout), record it in the recent list[, announce].
struct HandOff {
    std::string line;
    const char* logFormat;
    bool setsKeyLayout;
    RecentEntry recent;
    HostAnnouncement announce;
};

void announce(const HandOff& handOff, HostAnnouncement::When when) {
    if (handOff.announce.when != when || !gLaunchHooks.createHostFile) return;
    const RecentEntry& game = handOff.recent;
    gLaunchHooks.createHostFile(game.label, game.rompath, handOff.announce.imgpath, game.type,
                                handOff.announce.gamelabel);
}

int finishLaunch(const HandOff& handOff) {
    announce(handOff, HostAnnouncement::BeforeHandOff);
    tprintf(handOff.logFormat, handOff.line.c_str());
    if (writeLaunchHandOff(handOff.line) != 0) return -1;
    if (handOff.setsKeyLayout) setup_keymap();
    const RecentEntry& game = handOff.recent;
    gRecentListChanged = true;
    add2RecentList(&gRecentList, game.label, game.launch, game.rompath, game.imgpath, game.type, true);
    announce(handOff, HostAnnouncement::AfterRecent);
    return kLaunchStarted;
}

}  // namespace

int writeLaunchHandOff(const std::string& line) {
    if (replaceFileContent(kLaunchHandOff, line.data(), line.size(), kHandOffMode) == 0) return 0;
    return refuse("cannot write", kLaunchHandOff);
}

bool builtInHasCore(int type) { return builtInSystem(type) != nullptr; }

void setup_keymap() { writeKeyLayout(launcherKeySlot(MONITOR_KEYMAP)); }

int loadapp_internal(AppItem* app, int type) {
    std::string line = appLaunchLine(app->launch);
    if (line.empty()) return refuse("no folder", app->launch.c_str());
    HandOff handOff = {
        line, "Load app %s\n", false, {app->label.c_str(), app->launch.c_str(), nullptr, nullptr, type}, {}};
    return finishLaunch(handOff);
}

// Whichever list started it, the recent list and the host announcement know
// the game as a ROM of its emulator (MENU_EMU_ROMS): the Recent page reads no
// search window's type back, and the hall joins an emulator's game by that type.
int emu_loadrom_internal(const char* label, EmuItem* emu, const char* rompath, const char* imgpath, int /*type*/,
                         const char* hostip, int launchIdx) {
    if (!emu) return refuse("no emulator", rompath);
    Netplay netplay;
    if (!netplayOf(hostip, &netplay)) return refuse("not an IPv4 address", hostip);
    bool listed = launchIdx >= 0 && launchIdx < static_cast<int>(emu->launchlist.size());
    const std::string& launch = listed ? emu->launchlist[launchIdx].launch : emu->launch;
    if (launch.empty()) return refuse("no launch script", emu->label.c_str());
    HandOff handOff = {emuLaunchLine(launch, rompath, netplay, hostip ? hostip : ""),
                       "Load rom %s\n",
                       true,
                       {label, emu->launch.c_str(), rompath, imgpath, MENU_EMU_ROMS},
                       {}};
    if (netplay == Netplay::Host) handOff.announce = {HostAnnouncement::AfterRecent, imgpath, emu->label.c_str()};
    return finishLaunch(handOff);
}

int defemu_loadrom_internal(const char* label, const char* rompath, const char* imgpath, int type, const char* hostip,
                            std::string background, std::string themecolor, std::string effectsh) {
    const BuiltInSystem* system = builtInSystem(type);
    if (!system) return refuse("no core for this game type", rompath);
    Netplay netplay;
    if (!netplayOf(hostip, &netplay)) return refuse("not an IPv4 address", hostip);
    if (type == MENU_NEOGEO && fileNameOf(rompath).find(".zip") == std::string::npos) {
        tprintf("unspoort name %s\n", rompath);
        return -1;
    }
    std::string home = system->home;
    if (sdcardOfOtherPlatform()) {
        home = folderOf(rompath);
        if (type == MENU_NEOGEO) copyNeogeoBios(home);
    }
    if (type != MENU_ARCADE || swapActive()) showLoadingScreen(background, themecolor, effectsh);
    HandOff handOff = {builtInLaunchLine(home, system->core, rompath, netplay, hostip ? hostip : ""),
                       type == MENU_FC ? "Load nes rom %s\n" : "Load arcade rom %s\n",
                       true,
                       {label, "", rompath, imgpath, type},
                       {}};
    // The hall takes the ROM's thumbnail for a null image.
    if (netplay == Netplay::Host) handOff.announce = {HostAnnouncement::BeforeHandOff, nullptr, system->name};
    return finishLaunch(handOff);
}

std::string makeThumbPath(const std::string& rompath, const std::string& fallback) {
    size_t dot = rompath.rfind('.');
    if (dot == std::string::npos) return fallback;
    std::string thumb = rompath.substr(0, dot) + ".png";
    const std::string romFolder = kRomsFolder;
    size_t at = thumb.find(romFolder);
    if (at != std::string::npos) thumb = kImgsFolder + thumb.substr(at + romFolder.size());
    struct stat st;
    return stat(thumb.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? thumb : fallback;
}
