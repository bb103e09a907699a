#include "card_folders.h"

#include "card_paths.h"
#include "card_platform.h"
#include "tool_runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

// A built-in system's folders and the licence its core ships with.
struct BuiltInFolder {
    const char* name;     // under Roms and Imgs
    const char* core;     // under the licences folder
    const char* licence;  // the file name
};

const BuiltInFolder kBuiltInFolders[] = {
    {"ARCADE", "mame", "COPYING"},     {"NEOGEO", "mame", "COPYING"},  {"FC", "fceux", "COPYING"},
    {"SFC", "bsnes", "LICENSE"},       {"GB", "gamebatte", "COPYING"}, {"MD", "picodrive", "COPYING"},
    {"GBA", "gPsp", "COPYING.DOC"},    {"MS", "sms", "license"},       {"PCE", "temper", "COPYING"},
    {"PS", "pcsx_rearmed", "COPYING"},
};

const char kLicences[] = "/usr/zorvik/res/licenses/";

void copyLicence(const BuiltInFolder& system, const std::string& romFolder) {
    const std::string copy = romFolder + "/" + system.licence;
    if (access(copy.c_str(), F_OK) == 0) return;
    const std::string source = std::string(kLicences) + system.core + "/" + system.licence;
    // An image without the core has no licence to copy either.
    if (access(source.c_str(), R_OK) != 0) return;
    const char* const cp[] = {"cp", source.c_str(), romFolder.c_str(), nullptr};
    tool_runner::run(cp);
}

}  // namespace

void makeOpenFolder(const char* path) {
    if (access(path, F_OK) == 0) return;
    // The mode is meant as given, whatever the process's mask.
    if (mkdir(path, 0777) == 0) chmod(path, 0777);
}

void prepareCardFolders() {
    if (sdcardOfOtherPlatform()) return;
    for (const char* folder : {CARD_FOLDER "/Apps", kRomsFolder, kImgsFolder}) makeOpenFolder(folder);
    for (const BuiltInFolder& system : kBuiltInFolders) {
        const std::string romFolder = std::string(kRomsFolder) + "/" + system.name;
        makeOpenFolder(romFolder.c_str());
        copyLicence(system, romFolder);
    }
    for (const BuiltInFolder& system : kBuiltInFolders)
        makeOpenFolder((std::string(kImgsFolder) + "/" + system.name).c_str());
}
