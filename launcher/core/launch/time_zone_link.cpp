/*
 * Resolves the zone file to its real path and swaps a symbolic link to it into place, making the
 * checks first so that a refused file leaves both link names untouched.
 */
#include "time_zone_link.h"

#include "zorvik_logger.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char kLocalTimeLink[] = "/tmp/localtime";

}  // namespace

int linkTimeZone(const char* zoneFile) {
    char real[PATH_MAX];
    struct stat st;
    // The prefix is 19 characters long, so real[19] must be "/": a sibling such as
    // "/usr/share/zoneinfo2/x" is refused.
    const size_t folder = strlen(kZoneInfoFolder);
    // Inside the folder: its name and a "/" begin the real path.
    if (!realpath(zoneFile, real) || strncmp(real, kZoneInfoFolder, folder) != 0 || real[folder] != '/' ||
        stat(real, &st) != 0 || !S_ISREG(st.st_mode)) {
        tprintf("no time zone file %s\n", zoneFile);
        return -1;
    }
    std::string temporary = std::string(kLocalTimeLink) + ".tmp";
    // symlink fails on an existing name, so a leftover temporary link goes first.
    unlink(temporary.c_str());
    if (symlink(real, temporary.c_str()) != 0 || rename(temporary.c_str(), kLocalTimeLink) != 0) {
        tprintf("link %s to %s fail\n", kLocalTimeLink, real);
        unlink(temporary.c_str());
        return -1;
    }
    return 0;
}
