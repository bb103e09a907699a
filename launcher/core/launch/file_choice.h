// What choosing a file in the file browser or on the time zone page does,
// apart from the windows it opens (the file action of the windows layer).
#pragma once

#include "slotctl.h"
#include "time_zone_link.h"

#include <string>

// An upgrade is offered with this much free space on the card.
constexpr long kUpgradeMinFreeMiB = 500;
// The window code that closes the time zone page.
constexpr int kCloseTimeZonePage = 54;

// A zone file: the time zone link, the zone setting and system.json
// follow it (themePath is saved as the theme). kCloseTimeZonePage, also
// when the path names no zone file and nothing changed.
int chooseTimeZone(const char* path, KeyShmInfo* shm, const char* themePath);

// A file named "zorvik_..." (any letter case) is an upgrade package.
bool isUpgradePackage(const std::string& name);
// Free MiB of the SD card; 0 when it cannot be told or the card holds
// less than 256 MiB.
long upgradeSpaceMiB();
// Hands the package path to the start-up environment in
// "/tmp/.try_upgrade_file"; the launch window code, so the launcher exits.
int tryupgrade(void* path);

// A ROM: with its built-in system when that has a core, else with the
// first catalogue emulator whose extlist names its extension. The launch's
// result; 0 when nothing takes the file, -1 when a built-in type's ROM has
// no emulator either.
int launchChosenFile(const std::string& label, const std::string& path);
