/*
 * Turns the JSON list into unticked menu rows: loadScripts reads the text and parseScripts appends
 * to the rows already there.
 */
#include "scripts_list.h"

#include "file_reader.h"
#include "local_json.h"

#include <cstdio>
#include <cstdlib>

void parseScripts(const char* text, std::vector<MenuItem>& items) {
    cJSON* document = cJSON_Parse(text);
    if (cJSON_IsArray(document)) {
        const cJSON* element = nullptr;
        cJSON_ArrayForEach(element, document) {
            const cJSON* name = cJSON_GetObjectItem(element, "name");
            const cJSON* launch = cJSON_GetObjectItem(element, "launch");
            if (cJSON_IsString(name) && cJSON_IsString(launch))
                items.push_back({name->valuestring, launch->valuestring, false});
        }
    }
    // The elements and their strings belong to the document, so it goes after the rows are built
    // from them.
    cJSON_Delete(document);
}

void loadScripts(MenuData& menu) {
    FILE* file = openDataFile("./scripts.json");
    if (!file) {
        std::printf("open scripts.json fail\n");
        return;
    }
    // Null at first, so the free below has a valid argument when no content arrives.
    char* content = nullptr;
    if (loadContent("scripts.json", file, &content) == 0) parseScripts(content, menu.items);
    std::free(content);
    std::fclose(file);
}
