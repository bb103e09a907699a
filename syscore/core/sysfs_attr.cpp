/*
 * Writes text, numbers and raw bytes to an attribute, all through writeSysfsBytes.
 */
#include "sysfs_attr.h"

#include <cstdio>
#include <cstring>

extern "C" int writeSysfsBytes(const char* path, const void* bytes, size_t length) {
    FILE* attr = fopen(path, "w");
    if (!attr) return -1;
    size_t written = fwrite(bytes, 1, length, attr);
    // The stream buffers, so the driver may refuse the value only at this flush; fwrite's count
    // alone would miss that.
    int closed = fclose(attr);
    return written == length && closed == 0 ? 0 : -1;
}

extern "C" int writeSysfsText(const char* path, const char* text) { return writeSysfsBytes(path, text, strlen(text)); }

extern "C" int writeSysfsInt(const char* path, int value) {
    char text[32];
    snprintf(text, sizeof text, "%d", value);
    return writeSysfsText(path, text);
}
