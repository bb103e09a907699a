// Language files and the texts shown to the user: every text has an id;
// getLangStr answers it in the current language, English built in.
#pragma once

#include "text_ids.h"

#include <string>
#include <vector>

enum { LANG_STR_COUNT = STRING_COUNT, LANG_SHORT_FIRST_ID = STRING_SHORT_FIRST };

// Relative to the launcher's working folder.
extern const char* const kLangFolder;

extern const char* const gDefaultStrs[LANG_STR_COUNT];

struct LanguageStrs {
    std::string desc;               // language file name, e.g. "en.lang"
    std::string disp;               // display name
    std::string icon;               // "skin/" + the file's icon; empty when it has none
    std::vector<std::string> strs;  // LANG_STR_COUNT texts by id
};

struct LanguageDesc {
    std::string desc;
    std::string disp;
    std::string icon;
};

// Loads English and every complete language file of the folder and writes
// the missing short files. Run once before other threads start.
void initLang();
// True only when all texts were read.
bool readLangFile(const char* path, LanguageStrs& out);
// Writes the short file of a loaded language when it does not exist yet.
bool genShortLangFile(std::string fileName);
// The loaded languages, English first; rebuilt by every call.
std::vector<LanguageDesc>* getLangList();
// The text of id in the current language; "" for a negative id and
// "wrongbeef" past the table. Valid for the life of the process.
const char* getLangStr(int id);
