/*
 * Turns a chosen file into an action and returns a window code or launch result. A zone file is
 * linked first, and the settings are saved only if that worked. An upgrade package is passed on by
 * its path alone, through a hand-off file. A ROM becomes a LaunchRequest for startLaunch, with the
 * built-in systems tried before the catalogue emulators.
 */
#include "file_choice.h"

#include "atomic_file.h"
#include "card_paths.h"
#include "file_types.h"
#include "launch_handoff.h"
#include "launch_request.h"
#include "system_state.h"
#include "time_zone_link.h"
#include "window_types.h"
#include "zorvik_logger.h"

#include <strings.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

const char kUpgradeHandOff[] = "/tmp/.try_upgrade_file";
const unsigned long long kSmallestUpgradeCard = 256ull << 20;

// folder "/" "/" and the file's name without its extension, ".png".
std::string thumbIn(const std::string& folder, const std::string& path) {
    size_t slash = path.rfind('/');
    // With the folder "Imgs/FC/" and the path "Roms/FC/a.b.nes", name goes from "/a.b.nes" to
    // "/a.b" and the result is "Imgs/FC///a.b.png"; repeated slashes inside a path count as one.
    std::string name = slash == std::string::npos ? "/" + path : path.substr(slash);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return folder + "/" + name + ".png";
}

}  // namespace

int chooseTimeZone(const char* path, KeyShmInfo* shm, const char* themePath) {
    if (linkTimeZone(path) != 0) return kCloseTimeZonePage;
    char real[PATH_MAX];
    if (realpath(path, real)) setTimeZone(real);
    saveSystemState(shm, themePath);
    return kCloseTimeZonePage;
}

bool isUpgradePackage(const std::string& name) { return strncasecmp(name.c_str(), "zorvik_", 7) == 0; }

long upgradeSpaceMiB() {
    struct statvfs card;
    if (statvfs(kCardFolder, &card) != 0) {
        tprintf("statvfs (%s) fail, error is %s", kCardFolder, strerror(errno));
        return 0;
    }
    unsigned long long total = static_cast<unsigned long long>(card.f_frsize) * card.f_blocks;
    if (total < kSmallestUpgradeCard) {
        tprintf("totalspace %lld\n", static_cast<long long>(total));
        return 0;
    }
    // The cast keeps the product from overflowing where unsigned long has 32 bits. The shift comes
    // last: 16000 free blocks of 32768 bytes are 524288000 bytes, which gives 500.
    return static_cast<long>(static_cast<unsigned long long>(card.f_frsize) * card.f_bfree >> 20);
}

int tryupgrade(void* path) {
    const char* package = static_cast<const char*>(path);
    if (replaceFileContent(kUpgradeHandOff, package, strlen(package), 0644) != 0)
        tprintf("write %s fail\n", kUpgradeHandOff);
    return kLaunchStarted;
}

int launchChosenFile(const std::string& label, const std::string& path) {
    int type = getFileType(path.c_str());
    LaunchRequest request;
    request.label = label;
    request.rompath = path;
    // Of the types getFileType returns, only MENU_FC has a core, so "x.nes" starts here while
    // "x.gba" goes on to the catalogue emulators. A type that passes this test also needs an image
    // folder, because thumbIn's string cannot be built from null.
    if (type > 0 && builtInHasCore(type)) {
        request.type = type;
        request.imgpath = thumbIn(builtInImageFolder(type), path);
        return startLaunch(request);
    }
    if (EmuItem* emu = emulatorForFile(path.c_str())) {
        request.type = MENU_EMU_ROMS;
        request.emu = emu;
        request.imgpath = thumbIn(emu->imgpath, path);
        return startLaunch(request);
    }
    if (type > 0) {
        tprintf("no emulator for %s\n", path.c_str());
        return -1;
    }
    return 0;
}
