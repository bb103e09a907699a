// jsonprop: prints and changes single top-level keys of
// "/mnt/UDISK/system.json" from a shell, with cJSON's plain lookup (a key
// matches without regard to ASCII case, never a per-language member).
#include <cjson/cJSON.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "file_reader.h"
#include "system_json_file.h"
#include "tool_args.h"

namespace {

const int kStatusOk = 0;
const int kStatusFailed = 1;

int printWholeDocument(const cJSON* document, const char* invokedAs) {
    printToolUsage("jsonprop", invokedAs);
    char* text = cJSON_Print(document);
    if (!text) return kStatusFailed;
    printf("%s\n", text);
    free(text);
    return kStatusOk;
}

int printValue(const cJSON* document, const char* key) {
    const cJSON* member = cJSON_GetObjectItem(document, key);
    if (cJSON_IsNumber(member))
        printf("%d", member->valueint);
    else if (cJSON_IsString(member))
        printf("%s", member->valuestring);
    else
        return kStatusFailed;
    return kStatusOk;
}

// One line on stderr: the file was not written, and why.
void reportUnwritten(size_t length, int error) {
    if (error == EFBIG)
        fprintf(stderr, "jsonprop: %s not written: %zu bytes, more than the %d its readers take\n", SYSTEM_JSON_PATH,
                length, LOAD_CONTENT_MAX_SIZE);
    else
        fprintf(stderr, "jsonprop: %s not written: %s\n", SYSTEM_JSON_PATH, strerror(error));
}

int saveDocument(const cJSON* document) {
    char* text = cJSON_Print(document);
    if (!text) {
        reportUnwritten(0, ENOMEM);
        return kStatusFailed;
    }
    int status = kStatusOk;
    if (writeSystemJsonText(text) != 0) {
        reportUnwritten(strlen(text), errno);
        status = kStatusFailed;
    }
    free(text);
    return status;
}

// Replaces an existing number or string member in place, under the key as typed.
int changeValue(cJSON* document, const char* key, const char* value) {
    const cJSON* member = cJSON_GetObjectItem(document, key);
    cJSON* replacement = nullptr;
    if (cJSON_IsNumber(member))
        replacement = cJSON_CreateNumber(parseDecimalLow32(value));
    else if (cJSON_IsString(member))
        replacement = cJSON_CreateString(value);
    if (!replacement) return kStatusFailed;
    if (!cJSON_ReplaceItemInObject(document, key, replacement)) {
        cJSON_Delete(replacement);
        return kStatusFailed;
    }
    return saveDocument(document);
}

}  // namespace

int main(int argc, char** argv) {
    cJSON* document = readSystemJson();
    if (!document) return kStatusFailed;

    int status;
    if (argc == 1)
        status = printWholeDocument(document, argv[0]);
    else if (argc == 2)
        status = printValue(document, argv[1]);
    else
        status = changeValue(document, argv[1], argv[2]);

    cJSON_Delete(document);
    return status;
}
