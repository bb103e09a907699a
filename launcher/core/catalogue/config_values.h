// Reading config.json values strictly typed, through the localised lookup
// (a key with ".<language file>" wins over the plain key, case ignored):
// a value of another JSON type counts as absent.
#pragma once

#include <cjson/cJSON.h>

#include <string>
#include <vector>

namespace config_values {

// The string member, or null when it is missing or not a string.
const char* text(const cJSON* object, const char* key);
// 1 when the member is a number whose integer part is not 0, else 0
// (true, false and "1" leave it 0).
int flag(const cJSON* object, const char* key);
// The number member's integer part in *value; false when it is no number.
bool integer(const cJSON* object, const char* key, int* value);

// A path value: used as it stands when it begins with "/", else relative
// to the record's folder: root "/" entry "/" value, without a length limit.
std::string joinPath(const char* root, const char* entry, const char* value);
// field = the joined string member key; an absent value leaves field alone.
void joinIfGiven(std::string& field, const cJSON* object, const char* key, const char* root, const char* entry);

// The small and list icons of a record whose config.json names none.
constexpr char kDefaultListIcon[] = "skin/ic-game.png";
// value when it is exactly six hexadecimal digits (an RRGGBB colour), else "".
std::string hexColour(const char* value);
// The pieces of value between "|", empty pieces dropped.
std::vector<std::string> splitExtensions(const char* value);

}  // namespace config_values
