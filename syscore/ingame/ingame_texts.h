// Texts of the in-game screens: the short language file of the current
// language over the built-in English table.
#pragma once

#include "ingame.h"

#include <cstddef>
#include <string>

namespace ingame {

// Where the launcher leaves its short language files.
constexpr const char* kResourceFolder = "/usr/zorvik/res/";

// What a printf format consumes: one entry per conversion (its length
// modifiers and conversion letter, with '*' and '$' kept so that extra or
// positional arguments never match a plain directive).
std::string formatSignature(const char* format);

// The text of id for use as a printf format: the language's text only when
// it takes the same arguments as the built-in one, so a translated format
// can never read an argument the caller did not pass.
const char* getLangFormat(cJSON* table, int id);

// The longest start of text of at most maxBytes that ends on a character
// boundary, in bytes.
size_t fitOnCharacters(const char* text, size_t maxBytes);

}  // namespace ingame
