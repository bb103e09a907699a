/*
 * Turns members of a config.json object into checked plain values. The typed readers share one
 * lookup, and the text helpers turn a string found that way into a path, a colour or a list of
 * extensions.
 */
#include "config_values.h"

#include "local_json.h"

#include <cctype>
#include <cmath>
#include <cstring>

namespace config_values {

namespace {

const cJSON* member(const cJSON* object, const char* key) { return cJSON_GetObjectItem(object, key); }

}  // namespace

// The text belongs to the JSON tree and is gone once that is deleted; callers copy what they keep.
const char* text(const cJSON* object, const char* key) {
    const cJSON* item = member(object, key);
    return cJSON_IsString(item) ? item->valuestring : nullptr;
}

int flag(const cJSON* object, const char* key) {
    const cJSON* item = member(object, key);
    // The fraction is cut off first: 0.5 gives 0, while 1.5 and -1 give 1.
    return cJSON_IsNumber(item) && std::trunc(item->valuedouble) != 0 ? 1 : 0;
}

bool integer(const cJSON* object, const char* key, int* value) {
    const cJSON* item = member(object, key);
    if (!cJSON_IsNumber(item)) return false;
    *value = item->valueint;  // cJSON saturates it to the int range
    return true;
}

std::string joinPath(const char* root, const char* entry, const char* value) {
    // With root "/mnt/SDCARD/Emus" and entry "FC", "launch.sh" becomes
    // "/mnt/SDCARD/Emus/FC/launch.sh".
    if (value[0] == '/') return value;
    return std::string(root) + "/" + entry + "/" + value;
}

void joinIfGiven(std::string& field, const cJSON* object, const char* key, const char* root, const char* entry) {
    if (const char* value = text(object, key)) field = joinPath(root, entry, value);
}

std::string hexColour(const char* value) {
    // "FF8800" passes; "#FF8800" has seven characters and gives "".
    if (strlen(value) != 6) return "";
    for (const char* c = value; *c; ++c) {
        // isxdigit is undefined for negative values, which a plain char above 127 can have.
        if (!isxdigit(static_cast<unsigned char>(*c))) return "";
    }
    return value;
}

std::vector<std::string> splitExtensions(const char* value) {
    std::vector<std::string> pieces;
    const char* start = value;
    // The end of the text closes a piece just as "|" does, so the loop tests for it inside:
    // "nes||zip" gives "nes" and "zip".
    for (const char* c = value;; ++c) {
        if (*c == '|' || *c == '\0') {
            if (c > start) pieces.emplace_back(start, c);
            if (*c == '\0') break;
            start = c + 1;
        }
    }
    return pieces;
}

}  // namespace config_values
