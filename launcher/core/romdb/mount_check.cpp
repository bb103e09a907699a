/*
 * Reads the kernel's mount table byte by byte, puts each line together and searches it, stopping
 * at the first match. A last line without a newline is searched too.
 */
#include "mount_check.h"

#include <cstdio>
#include <cstring>
#include <string>

bool isMounted(const char* text) {
    FILE* mounts = fopen("/proc/mounts", "r");
    if (!mounts) return false;
    bool found = false;
    std::string line;
    int c;
    // Whole lines, however long.
    while (!found && (c = fgetc(mounts)) != EOF) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        found = strstr(line.c_str(), text) != nullptr;
        line.clear();
    }
    if (!found && !line.empty()) found = strstr(line.c_str(), text) != nullptr;
    fclose(mounts);
    return found;
}
