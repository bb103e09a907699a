// Language files and the texts shown to the user: every text has an id;
// getLangStr answers it in the current language, English built in.
#pragma once

#include "lang_table.h"
#include "text_ids.h"

#include <string>
#include <vector>

enum { LANG_STR_COUNT = STRING_COUNT, LANG_SHORT_FIRST_ID = STRING_SHORT_FIRST };

// Relative to the launcher's working folder.
extern const char* const kLangFolder;

extern const char* const gDefaultStrs[LANG_STR_COUNT];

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
