/*
 * Binds the toolkit's own texts and folder to one LangTable and forwards the public functions to
 * it.
 */
#include "langutil.h"

#include "lang_table.h"
#include "ui_hooks.h"

const char* const kLangFolder = "../res/lang";

namespace {

// The table is constructed on first use and shared by all the functions below.
LangTable& toolkitTable() {
    static LangTable table({kLangFolder, gDefaultStrs, LANG_STR_COUNT, LANG_SHORT_FIRST_ID, 0777});
    return table;
}

}  // namespace

void initLang() { toolkitTable().init(); }

bool readLangFile(const char* path, LanguageStrs& out) { return toolkitTable().readFile(path, out); }

bool genShortLangFile(std::string fileName) { return toolkitTable().genShortFile(fileName); }

std::vector<LanguageDesc>* getLangList() { return toolkitTable().list(); }

// When a textOf hook is set it answers each id, and the table is not asked.
const char* getLangStr(int id) { return gUiHooks.textOf ? gUiHooks.textOf(id) : toolkitTable().text(id); }
