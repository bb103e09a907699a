#include "system_json_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "atomic_file.h"
#include "file_reader.h"
#include "json_file.h"

extern "C" cJSON* readSystemJson(void) { return readJsonFile(SYSTEM_JSON_PATH); }

extern "C" int writeSystemJsonText(const char* text) {
    size_t length = strlen(text);
    // A file the readers refuse would load as the defaults and be saved over.
    if (length > LOAD_CONTENT_MAX_SIZE) {
        errno = EFBIG;
        return -1;
    }
    if (length == 0) {
        errno = EINVAL;
        return -1;
    }
    return replaceFileContent(SYSTEM_JSON_PATH, text, length, 0755);
}
