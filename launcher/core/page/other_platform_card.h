// A card prepared for another platform keeps its ROMs on a second
// partition; the built-in systems' pages mount it at /mnt/P2EXT first and
// read where its ROM folders lie from "/usr/zorvik/res/oplatform.json".
#pragma once

#include <string>
#include <vector>

// Ten folders per platform of oplatform.json whose check path exists on
// the partition, one per built-in system type (5 to 14) in type order;
// "" where the platform names none.
extern std::vector<std::string> gOtherPlatformRomsDir;

// Mounts the second partition unless it is mounted (journal off first,
// the mount point made), makes its database folder and fills
// gOtherPlatformRomsDir. Failures are logged; the page goes on.
void prepareOtherPlatformCard();

// The folders of an oplatform.json text whose check paths exist below
// root; false when the text does not parse.
bool otherPlatformRomDirs(const char* text, const char* root, std::vector<std::string>& dirs);
