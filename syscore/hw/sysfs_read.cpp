#include "sysfs_read.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace sysfs_read {

int firstLine(const char* path, char* buf, std::size_t size) {
    FILE* attr = std::fopen(path, "r");
    if (!attr) return -1;
    // At end of file fgets leaves the buffer as it was, which callers rely on
    // for their neutral value.
    char* got = size > 1 ? std::fgets(buf, static_cast<int>(size), attr) : nullptr;
    std::fclose(attr);
    static_cast<void>(got);
    return 0;
}

int leadingInt(const char* text) {
    long value = std::strtol(text, nullptr, 10);
    // A driver never sends more than an int holds; saturate rather than wrap.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace sysfs_read
