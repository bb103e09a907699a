// The built-in English texts, indexed by text id; language files use
// the same numbering.
#include "langutil.h"
#include "text_ids.h"

const char* const gDefaultStrs[LANG_STR_COUNT] = {
#define BUILTIN_TEXT(id, name, english) english,
#define TOOLKIT_TEXT BUILTIN_TEXT
#include "builtin_texts.inc"
#undef BUILTIN_TEXT
#undef TOOLKIT_TEXT
};

// text_ids.h is generated from the same list: a stale copy, or an id that
// is not its entry's place in the list, stops the build.
namespace {

enum ListedText {
#define BUILTIN_TEXT(id, name, english) LISTED_##name,
#define TOOLKIT_TEXT BUILTIN_TEXT
#include "builtin_texts.inc"
#undef BUILTIN_TEXT
#undef TOOLKIT_TEXT
    kListedTexts
};

#define BUILTIN_TEXT(id, name, english) \
    static_assert(name == id && LISTED_##name == id, #name ": run ui/gen_text_ids.py");
#define TOOLKIT_TEXT BUILTIN_TEXT
#include "builtin_texts.inc"
#undef BUILTIN_TEXT
#undef TOOLKIT_TEXT
static_assert(static_cast<int>(kListedTexts) == static_cast<int>(STRING_COUNT),
              "text_ids.h counts other texts: run ui/gen_text_ids.py");

}  // namespace
