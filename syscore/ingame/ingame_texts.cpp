#include "ingame_texts.h"

#include "json_file.h"
#include "text_format.h"
#include "utf8text.h"

#include <cjson/cJSON.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Ids the library knows (its exported table's length); the launcher's
// tables have one more.
constexpr int kTextCount = 196;
constexpr const char* kUnknownText = "wrongbeef";

// Every entry's id is its place in the list, and the list gives the
// library exactly its table's texts.
#define BUILTIN_TEXT(id, name, english) static_assert(ingame::name == id, #name " is out of place");
#define TOOLKIT_TEXT(id, name, english)
#include "builtin_texts.inc"
#undef BUILTIN_TEXT
#undef TOOLKIT_TEXT
static_assert(ingame::TEXT_COUNT == kTextCount, "the list holds another number of shared texts");

}  // namespace

extern "C" {

char sBuf[128];

// The launcher's language files number their texts the same way.
const char* gDefaultStrs[kTextCount] = {
#define BUILTIN_TEXT(id, name, english) english,
#define TOOLKIT_TEXT(id, name, english)
#include "builtin_texts.inc"
#undef BUILTIN_TEXT
#undef TOOLKIT_TEXT
};

cJSON* initShortLangJSON(const char* resourceFolder, const char* languageFileName) {
    snprintf(sBuf, sizeof sBuf, "%s/lang/%s.short", resourceFolder, languageFileName);
    JsonFileStatus status;
    cJSON* table = readJsonFile(sBuf, &status);
    if (status == JsonFileStatus::kNotOpened) printf("file %s not found\n", sBuf);
    return table;
}

const char* getLangInJSON(cJSON* table, int id) {
    if (id >= kTextCount) return kUnknownText;
    if (id < 0) return "";
    if (!table) return gDefaultStrs[id];
    snprintf(sBuf, sizeof sBuf, "%d", id);
    // The localised lookup also finds "<id>.<language file>" members.
    cJSON* member = cJSON_GetObjectItem(table, sBuf);
    if (cJSON_IsString(member) && member->valuestring) return member->valuestring;
    return gDefaultStrs[id];
}

void uninitShortLangJSON(cJSON* table) {
    if (table) cJSON_Delete(table);
}

}  // extern "C"

namespace ingame {

const char* getLangFormat(cJSON* table, int id) {
    const char* text = getLangInJSON(table, id);
    if (id < 0 || id >= kTextCount) return text;
    if (!text_format::sameArguments(gDefaultStrs[id], text)) return gDefaultStrs[id];
    return text;
}

}  // namespace ingame

namespace ingame {

size_t fitOnCharacters(const char* text, size_t maxBytes) { return utf8text::fitBytes(text, maxBytes); }

}  // namespace ingame
