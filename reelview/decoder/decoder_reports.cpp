/*
 * Turns the decoder's JSON reports into plain values. Both readers parse the text, copy what they
 * find into the caller's struct and free the JSON tree before they return. Fields without a usable
 * key stay as they are, so a caller can pass defaults or earlier values.
 */
#include "decoder_reports.h"

#include <cjson/cJSON.h>

#include <climits>
#include <cstring>

namespace {

// A number's integer value, cut to the int range (JSON numbers are doubles).
void takeNumber(const cJSON* object, const char* key, int& value) {
    const cJSON* item = cJSON_GetObjectItem(object, key);
    // Also covers a missing key, since cJSON_IsNumber is false for a null item.
    if (!cJSON_IsNumber(item)) return;
    double number = item->valuedouble;
    // Converting an out-of-range double to int is undefined, so the limits are tested first: 3e9
    // becomes 2147483647.
    value = number >= INT_MAX ? INT_MAX : number <= INT_MIN ? INT_MIN : static_cast<int>(number);
}

}  // namespace

bool readStatusReport(const char* text, StatusValues& values) {
    cJSON* json = cJSON_Parse(text);
    if (!json) return false;
    const cJSON* status = cJSON_GetObjectItem(json, "status");
    if (cJSON_IsString(status)) {
        values.complete = std::strcmp(status->valuestring, "completed") == 0;
        values.failed = std::strcmp(status->valuestring, "error") == 0;
        const cJSON* error = cJSON_GetObjectItem(json, "error");
        // Copied into the string here, because cJSON_Delete frees the parsed text.
        values.error = values.failed && cJSON_IsString(error) ? error->valuestring : "";
    }
    takeNumber(json, "duration", values.duration);
    takeNumber(json, "position", values.position);
    takeNumber(json, "volume", values.volume);
    takeNumber(json, "audiotrack", values.audiotrack);
    cJSON_Delete(json);
    return true;
}

bool readInfoReport(const char* text, InfoValues& values) {
    cJSON* json = cJSON_Parse(text);
    if (!json) return false;
    takeNumber(json, "width", values.width);
    takeNumber(json, "height", values.height);
    takeNumber(json, "audiostreamcount", values.audiostreamcount);
    cJSON_Delete(json);
    return true;
}
