// Writes hardware controls in sysfs: short text without a line end, one
// open-write-close per call; an attribute that does not open is skipped.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// 0 when the text was written, -1 when the attribute did not open or the
// write fell short.
int writeSysfsText(const char* path, const char* text);
int writeSysfsInt(const char* path, int value);
// The same for exactly length bytes, for a driver that reads more than the
// text (a terminating zero byte).
int writeSysfsBytes(const char* path, const void* bytes, size_t length);

#ifdef __cplusplus
}
#endif
