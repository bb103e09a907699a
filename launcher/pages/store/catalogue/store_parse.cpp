/*
 * Turns the JSON files of the cache into the static catalogue table. storeParse zeroes the table,
 * takes the store's texts and categories from index.json, and after each category reads the file
 * named after it for its packages. Texts are copied through storeText, which leaves a field alone
 * when its key is missing, so a category keeps what the index gave it unless its own file says
 * otherwise.
 */
#include "store_paths.h"
#include "store_table.h"
#include "store_values.h"

#include "file_reader.h"
#include "local_json.h"
#include "zorvik_logger.h"

#include <cstring>
#include <string>

namespace {

// About 2.4 MB (16 categories of 256 items, 596 bytes an item), too much for many a thread's
// stack.
DB_STORE_SERVER s_store;

const char* stringValue(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItem(object, key);
    return cJSON_IsString(item) && item->valuestring ? item->valuestring : nullptr;
}

// A number written as a string, such as "12", counts as 0.
int numberValue(const cJSON* object, const char* key) {
    const cJSON* item = cJSON_GetObjectItem(object, key);
    return cJSON_IsNumber(item) ? item->valueint : 0;
}

int heldTo(int count, int limit) { return count < 0 ? 0 : count > limit ? limit : count; }

template <size_t N>
void storeText(char (&field)[N], const cJSON* object, const char* key) {
    if (const char* value = stringValue(object, key)) copyField(field, N, value);
}

// A present "package" that could not go into a path: the entry is skipped.
bool hasUnplainName(const cJSON* object) {
    // A missing "package" is not unplain: such an entry is kept with a blank name.
    const char* name = stringValue(object, "package");
    return name && !isPlainName(name);
}

// The six texts of a category or a package; a name only when plain.
template <class Record>
void storeTexts(Record& record, const cJSON* object) {
    // List entries with an unplain name never get here; the check matters for a category file's
    // own "package", where the index's name then stays.
    if (!hasUnplainName(object)) storeText(record.package, object, "package");
    storeText(record.label, object, "label");
    storeText(record.description, object, "description");
    storeText(record.version, object, "version");
    storeText(record.date, object, "date");
    storeText(record.category, object, "category");
}

cJSON* parseFile(const std::string& path) {
    std::string text;
    if (readWholeFile(path.c_str(), store_paths::kCatalogueFileMax, &text) != 0) {
        tprintf("can not open %s\n", path.c_str());
        return nullptr;
    }
    tprintf("file %s len=%d\n", path.c_str(), static_cast<int>(text.size()));
    cJSON* json = cJSON_Parse(text.c_str());
    if (!json) tprintf("storeParse json fail:\n%.200s\n", text.c_str());
    return json;
}

void parseCategoryFile(DB_STORE_LIST& category) {
    // A nameless category has no file to look for; it keeps its index texts and a count of 0.
    if (category.package[0] == '\0') return;
    cJSON* json = parseFile(std::string(store_paths::kCacheFolder) + "/" + category.package + ".json");
    if (!json) return;
    storeTexts(category, json);
    // Taken from the file and not from the entries: a count of 4 over three entries shows one
    // blank row.
    category.count = heldTo(numberValue(json, "count"), STORE_MAX_ITEMS);
    const cJSON* list = cJSON_GetObjectItem(json, "list");
    int stored = 0;
    for (const cJSON* element = cJSON_IsArray(list) ? list->child : nullptr; element && stored < STORE_MAX_ITEMS;
         element = element->next) {
        if (hasUnplainName(element)) continue;
        // stored moves on only for accepted entries, so a skipped one leaves no gap.
        DB_STORE_ITEM& item = category.list[stored++];
        storeTexts(item, element);
        item.size = numberValue(element, "size");
    }
    cJSON_Delete(json);
}

}  // namespace

DB_STORE_SERVER* storeParse() {
    tprintf("store mem size=%d, item size:%d\n", static_cast<int>(sizeof(DB_STORE_SERVER)),
            static_cast<int>(sizeof(DB_STORE_ITEM)));
    // Clears the rows of the previous parse; records a caller still points to change here.
    std::memset(&s_store, 0, sizeof s_store);
    cJSON* index = parseFile(std::string(store_paths::kCacheFolder) + "/index.json");
    if (!index) return &s_store;
    s_store.count = heldTo(numberValue(index, "count"), STORE_MAX_LISTS);
    storeText(s_store.package, index, "package");
    storeText(s_store.cache, index, "cache");
    storeText(s_store.label, index, "label");
    storeText(s_store.description, index, "description");
    storeText(s_store.version, index, "version");
    storeText(s_store.date, index, "date");
    const cJSON* list = cJSON_GetObjectItem(index, "list");
    int stored = 0;
    for (const cJSON* element = cJSON_IsArray(list) ? list->child : nullptr; element && stored < STORE_MAX_LISTS;
         element = element->next) {
        if (hasUnplainName(element)) continue;
        DB_STORE_LIST& category = s_store.list[stored++];
        storeTexts(category, element);
        // Must follow storeTexts, which sets the name the file is found by.
        parseCategoryFile(category);
    }
    cJSON_Delete(index);
    return &s_store;
}
