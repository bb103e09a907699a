// A shared library that carries the localised lookup.
#include <cjson/cJSON.h>

extern "C" __attribute__((visibility("default"))) const char* probeLookup(const cJSON* object, const char* key) {
    const cJSON* member = cJSON_GetObjectItem(object, key);
    return cJSON_IsString(member) ? member->valuestring : "null";
}
