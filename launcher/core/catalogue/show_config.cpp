/*
 * Loads and saves the show and hide choices of a folder and answers whether a label is shown.
 * showFlagFor looks in the one list behind showConfList(), while loadShowConf fills whichever list
 * it is given. The choices of a folder therefore count only once they have been loaded into
 * showConfList().
 */
#include "show_config.h"

#include "config_values.h"
#include "json_file.h"
#include "line_files.h"
#include "zorvik_logger.h"

#include <cjson/cJSON.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::vector<ShowConf> sShowConfList;

}  // namespace

std::vector<ShowConf>& showConfList() { return sShowConfList; }

int showFlagFor(const std::string& label) {
    // With duplicate labels the first record wins. A label without a record is shown, so entries
    // new to the folder need no record.
    for (const ShowConf& conf : sShowConfList) {
        if (conf.label == label) return conf.show ? 1 : 0;
    }
    return 1;
}

void loadShowConf(const char* folder, const char* fileName, std::vector<ShowConf>& list) {
    list.clear();
    const std::string path = std::string(folder) + "/" + fileName;
    JsonFileStatus status;
    cJSON* root = readJsonFile(path.c_str(), &status);
    if (status == JsonFileStatus::kNotOpened) tprintf("open %s fail\n", path.c_str());
    if (status == JsonFileStatus::kNotRead) tprintf("load %s fail\n", path.c_str());
    cJSON* element = nullptr;
    // Without a parsed root the loop runs zero times, and cJSON_Delete accepts null.
    cJSON_ArrayForEach(element, root) {
        const char* label = config_values::text(element, "label");
        const cJSON* show = cJSON_GetObjectItem(element, "show");
        // Any number but 0 means shown. An element with a missing or mistyped field is skipped
        // without stopping the rest.
        if (label && cJSON_IsNumber(show)) list.push_back(ShowConf{label, show->valuedouble != 0});
    }
    cJSON_Delete(root);
}

int saveShowConf(const std::string& folder, const char* fileName, const std::vector<ShowConf>& list) {
    // Success without a write: an existing file keeps its old records.
    if (list.empty()) return 0;
    std::string path = folder + "/" + fileName;
    cJSON* array = cJSON_CreateArray();
    for (const ShowConf& conf : list) {
        cJSON* object = cJSON_CreateObject();
        cJSON_AddStringToObject(object, "label", conf.label.c_str());
        cJSON_AddNumberToObject(object, "show", conf.show ? 1 : 0);
        cJSON_AddItemToArray(array, object);
    }
    char* printed = cJSON_Print(array);
    cJSON_Delete(array);
    int result = printed ? line_files::replaceText(path.c_str(), printed) : -1;
    if (result == 0) {
        // A result of 0 implies that printed is not null, so strlen is reached only with a text.
        tprintf("write %s %d bytes\n", path.c_str(), static_cast<int>(strlen(printed)));
    } else {
        tprintf("open %s fail\n", path.c_str());
    }
    free(printed);
    return result;
}
