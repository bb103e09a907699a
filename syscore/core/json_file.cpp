/*
 * Loads a file and parses it into a cJSON tree; the status names the first step that failed.
 */
#include "json_file.h"

#include <cstdlib>

#include "file_reader.h"

cJSON* readJsonFile(const char* path, JsonFileStatus* status) {
    char* text = nullptr;
    bool opened = false;
    const bool read = loadDataFile(path, &text, &opened) == 0;
    cJSON* document = read ? cJSON_Parse(text) : nullptr;
    // Needed after a failed load too, which may leave a buffer.
    free(text);
    if (status) {
        *status = document  ? JsonFileStatus::kParsed
                  : !opened ? JsonFileStatus::kNotOpened
                  : !read   ? JsonFileStatus::kNotRead
                            : JsonFileStatus::kNotJson;
    }
    return document;
}
