// Texts of the in-game screens: the short language file of the current
// language over the built-in English table.
#pragma once

#include "ingame.h"

#include <cstddef>

namespace ingame {

// Where the launcher leaves its short language files.
constexpr const char* kResourceFolder = "/usr/zorvik/res/";

// The ids of the library's texts, named as in the toolkit's text_ids.h:
// both come from the one list, which gives the library the texts before
// the toolkit's own.
enum TextId {
#define BUILTIN_TEXT(id, name, english) name,
#define TOOLKIT_TEXT(id, name, english)
#include "builtin_texts.inc"
#undef BUILTIN_TEXT
#undef TOOLKIT_TEXT
    TEXT_COUNT
};

// The text of id for use as a printf format: the language's text only when
// it takes the same arguments as the built-in one (text_format.h), so a
// translated format can never read an argument the caller did not pass.
const char* getLangFormat(cJSON* table, int id);

// The longest start of text of at most maxBytes that ends on a character
// boundary, in bytes.
size_t fitOnCharacters(const char* text, size_t maxBytes);

}  // namespace ingame
