/*
 * Reads and replaces the settings document; a null result does not tell an absent file from an
 * unreadable or malformed one.
 */
#include "system_json_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "atomic_file.h"
#include "file_reader.h"

extern "C" cJSON* readSystemJson(void) {
    FILE* file = fopen(SYSTEM_JSON_PATH, "r");
    if (!file) return nullptr;
    char* content = nullptr;
    cJSON* document = nullptr;
    if (loadContent(SYSTEM_JSON_PATH, file, &content) == 0) document = cJSON_Parse(content);
    // loadContent may fail after it has allocated.
    free(content);
    fclose(file);
    return document;
}

extern "C" int writeSystemJsonText(const char* text) {
    return replaceFileContent(SYSTEM_JSON_PATH, text, strlen(text), 0755);
}
