// The settings file "/mnt/UDISK/system.json": the one place that reads it
// whole and replaces it.
#pragma once

#include <cjson/cJSON.h>

#ifdef __cplusplus
extern "C" {
#endif

#define SYSTEM_JSON_PATH "/mnt/UDISK/system.json"

// The parsed document, or null when the file is missing, is no regular
// file, cannot be read (loadDataFile logs why) or is not JSON. The caller
// deletes it.
cJSON* readSystemJson(void);

// Replaces the file with text (permission bits 0755); 0, or -1 with the
// old file untouched and errno set: EFBIG for a text longer than the
// readers take (LOAD_CONTENT_MAX_SIZE), EINVAL for an empty one.
int writeSystemJsonText(const char* text);

#ifdef __cplusplus
}
#endif
