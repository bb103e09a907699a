/*
 * Keeps the hardware test verdicts in a JSON file tied to one serial number. Writing puts the
 * verdicts and the serial into one object; reading gives them back only when the stored serial
 * matches the caller's.
 */
#include "test_results.h"

#include <cjson/cJSON.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "atomic_file.h"
#include "json_file.h"
#include "zorvik_logger.h"

int gTestStatus[kHardwareTestCount] = {};

namespace {

// The stored serial is cut to this many characters, as the file's readers always did.
constexpr size_t kStoredSerialLength = 15;

// The index is part of the file format, testitem0 to testitem4, so renumbering the tests would
// give stored verdicts to the wrong ones.
void itemKey(int index, char* key, size_t size) { snprintf(key, size, "testitem%d", index); }

}  // namespace

const char* verdictText(int verdict) {
    if (verdict == kVerdictPass) return "PASS";
    if (verdict == kVerdictFail) return "FAIL";
    return "UNTEST";
}

void readHardwareTestStatus(const char* path, const std::string& serial, int verdicts[kHardwareTestCount]) {
    for (int i = 0; i < kHardwareTestCount; ++i) verdicts[i] = 0;
    cJSON* root = readJsonFile(path);
    if (!root) return;
    std::string stored;
    const cJSON* storedSerial = cJSON_GetObjectItemCaseSensitive(root, "serial");
    // Only the stored side is cut, so serial must already be 15 characters or fewer to match.
    if (cJSON_IsString(storedSerial)) stored.assign(storedSerial->valuestring, 0, kStoredSerialLength);
    if (stored == serial) {
        for (int i = 0; i < kHardwareTestCount; ++i) {
            char key[16];
            itemKey(i, key, sizeof key);
            const cJSON* item = cJSON_GetObjectItemCaseSensitive(root, key);
            // A missing or non-numeric item keeps its 0.
            if (cJSON_IsNumber(item)) verdicts[i] = item->valueint;
        }
    }
    cJSON_Delete(root);
}

int writeHardwareTestStatus(const char* path, const std::string& serial, const int verdicts[kHardwareTestCount]) {
    cJSON* root = cJSON_CreateObject();
    if (!root) return -1;
    for (int i = 0; i < kHardwareTestCount; ++i) {
        char key[16];
        itemKey(i, key, sizeof key);
        cJSON_AddNumberToObject(root, key, verdicts[i]);
    }
    cJSON_AddStringToObject(root, "serial", serial.c_str());
    char* text = cJSON_PrintUnformatted(root);
    cJSON_Delete(root);
    if (!text) return -1;
    // Copied so that cJSON's buffer can be freed before the newline is added and the file written.
    std::string line = text;
    cJSON_free(text);
    line += '\n';
    const int written = replaceFileContent(path, line.data(), line.size(), 0644);
    if (written != 0) tprintf("cannot write %s\n", path);
    // Runs after a failed write too; the result was taken before.
    sync();
    return written;
}
