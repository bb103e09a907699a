/*
 * Recognises a foreign card by two signs that must both hold; the partition test comes first, so
 * the card's folder is opened only when that test passes.
 */
#include "card_platform.h"

#include "card_paths.h"
#include "storage_devices.h"
#include "zorvik_logger.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <string>

namespace {

bool holdsKernelFile(const char* folder) {
    DIR* dir = opendir(folder);
    if (!dir) {
        tprintf("fileExists open %s fail\n", folder);
        return false;
    }
    bool found = false;
    while (struct dirent* entry = readdir(dir)) {
        if (strncasecmp(entry->d_name, "KERNEL", 6) != 0) continue;
        struct stat st;
        std::string path = std::string(folder) + "/" + entry->d_name;
        // stat follows links, and a folder named like a kernel is passed over while the search
        // goes on.
        if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

}  // namespace

bool sdcardOfOtherPlatform() { return storage_devices::cardHasTwoPartitions() && holdsKernelFile(kCardFolder); }
