/*
 * Loads translated text tables from JSON files in kLangFolder and answers each text id in the
 * selected language. initLang must run first: it fills sLangStrs with English and then with the
 * files that parse completely, so each entry holds LANG_STR_COUNT texts and can be indexed by id
 * without a further check. getLangStr picks the entry whose file name matches the system language
 * and falls back to the built-in table. The same pass writes missing en.lang and short files.
 * Pointers from getLangStr point into sLangStrs, so that vector must stay unchanged while they are
 * in use.
 */
#include "langutil.h"

#include "atomic_file.h"
#include "file_reader.h"
#include "lang.h"
#include "text_format.h"
#include "zorvik_logger.h"

#include <cjson/cJSON.h>

#include <dirent.h>
#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const char* const kLangFolder = "../res/lang";

namespace {

const char kEnglishFile[] = "en.lang";
const char kShortSuffix[] = ".short";

std::vector<LanguageStrs> sLangStrs;
std::vector<LanguageDesc> sLangDesc;

std::string langPath(const std::string& name) { return std::string(kLangFolder) + "/" + name; }

// True for a file or a folder alike, since only the success of stat counts.
bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// A translated format must take the same arguments as the built-in one, or
// formatting it would read arguments that were never passed.
std::string safeText(int id, const char* translated) {
    const char* builtIn = gDefaultStrs[id];
    if (text_format::sameArguments(builtIn, translated)) return translated;
    // A mismatch costs only this one text; the file can still count as complete.
    tprintf("lang text %d: conversions differ, use built-in\n", id);
    return builtIn;
}

// The caller keeps json. The printed text was allocated by cJSON, so it goes back through
// cJSON_free.
bool writeJsonFile(const std::string& path, cJSON* json) {
    char* text = cJSON_Print(json);
    if (!text) return false;
    bool written = replaceFileContent(path.c_str(), text, strlen(text), 0644) == 0;
    cJSON_free(text);
    return written;
}

// en.lang from the built-in table, for translators to start from.
bool genDefLangFile(const std::string& path) {
    cJSON* json = cJSON_CreateObject();
    cJSON_AddStringToObject(json, "lang", "English");
    char key[8];
    for (int id = 0; id < LANG_STR_COUNT; ++id) {
        snprintf(key, sizeof key, "%d", id);
        cJSON_AddStringToObject(json, key, gDefaultStrs[id]);
    }
    bool written = writeJsonFile(path, json);
    cJSON_Delete(json);
    return written;
}

// Stands in for en.lang when that file was just written or can't be read completely; desc is still
// the file name, so lookups by name find it.
LanguageStrs builtInEnglish() {
    LanguageStrs english;
    english.desc = kEnglishFile;
    english.disp = "English";
    english.strs.assign(gDefaultStrs, gDefaultStrs + LANG_STR_COUNT);
    return english;
}

// Fills disp, icon and strs of out and leaves desc to readLangFile. False still leaves out partly
// filled, so callers must drop it then.
bool parseLangText(const char* path, const char* text, LanguageStrs& out) {
    cJSON* json = cJSON_Parse(text);
    if (!json) {
        const char* where = cJSON_GetErrorPtr();
        tprintf("parse %s content fail:%s\n", path, where ? where : "");
        return false;
    }
    bool complete = false;
    cJSON* lang = cJSON_GetObjectItem(json, "lang");
    if (!cJSON_IsString(lang)) {
        tprintf("%s have no lang string\n", path);
    } else {
        // valuestring belongs to json, so the texts are copied into out before cJSON_Delete.
        out.disp = lang->valuestring;
        cJSON* icon = cJSON_GetObjectItem(json, "icon");
        out.icon = cJSON_IsString(icon) ? std::string("skin/") + icon->valuestring : std::string();
        char key[8];
        int id = 0;
        for (; id < LANG_STR_COUNT; ++id) {
            snprintf(key, sizeof key, "%d", id);
            cJSON* member = cJSON_GetObjectItem(json, key);
            // The first missing or non-string id ends the reading. With id 5 missing, strs holds
            // ids 0 to 4, id stays 5 and the file counts as incomplete.
            if (!cJSON_IsString(member)) break;
            out.strs.push_back(safeText(id, member->valuestring));
        }
        complete = id == LANG_STR_COUNT;
    }
    cJSON_Delete(json);
    return complete;
}

}  // namespace

// Clears out first, so nothing of an earlier language remains when the file can't be opened or
// read.
bool readLangFile(const char* path, LanguageStrs& out) {
    out = LanguageStrs();
    bool ok = false;
    FILE* file = fopen(path, "r");
    if (file) {
        tprintf("lang file %s\n", path);
        char* text = nullptr;
        if (loadContent(path, file, &text) != 0) {
            tprintf("read %s content fail\n", path);
        } else {
            // "../res/lang/en.lang" gives "en.lang", the name getLangStr compares with.
            const char* slash = strrchr(path, '/');
            out.desc = slash ? slash + 1 : path;
            ok = parseLangText(path, text, out);
        }
        free(text);
        fclose(file);
    }
    tprintf("read lang file %s ok=%d\n", path, ok ? 1 : 0);
    return ok;
}

// Writes only the ids from LANG_SHORT_FIRST_ID on. False also covers a short file that already
// exists, which is left as it is, so edits to it survive the next start.
bool genShortLangFile(std::string fileName) {
    size_t index = 0;
    while (index < sLangStrs.size() && sLangStrs[index].desc != fileName) ++index;
    tprintf("genShortLangFile %s index %d, size %d\n", fileName.c_str(), static_cast<int>(index),
            static_cast<int>(sLangStrs.size()));
    if (index == sLangStrs.size() || !exists(kLangFolder)) return false;
    std::string path = langPath(fileName + kShortSuffix);
    if (exists(path)) return false;
    cJSON* json = cJSON_CreateObject();
    char key[8];
    for (int id = LANG_SHORT_FIRST_ID; id < LANG_STR_COUNT; ++id) {
        snprintf(key, sizeof key, "%d", id);
        cJSON_AddStringToObject(json, key, sLangStrs[index].strs[id].c_str());
    }
    bool written = writeJsonFile(path, json);
    cJSON_Delete(json);
    return written;
}

void initLang() {
    sLangStrs.clear();
    mkdir(kLangFolder, 0777);
    std::string englishPath = langPath(kEnglishFile);
    LanguageStrs english;
    // An existing en.lang is not overwritten. One written just now holds the built-in texts, so it
    // isn't read back.
    bool wroteEnglish = !exists(englishPath) && genDefLangFile(englishPath);
    if (!wroteEnglish && readLangFile(englishPath.c_str(), english)) {
        sLangStrs.push_back(english);
    } else {
        sLangStrs.push_back(builtInEnglish());
    }
    // Must follow the push above, because genShortLangFile looks the language up in sLangStrs.
    genShortLangFile(kEnglishFile);

    DIR* folder = opendir(kLangFolder);
    if (!folder) return;
    // The names are collected before any file is handled: genShortLangFile adds files to this
    // folder, and readdir need not give a settled answer for entries added during the walk.
    std::vector<std::string> names;
    while (dirent* entry = readdir(folder)) {
        std::string name = entry->d_name;
        if (name == kEnglishFile || name.find(kShortSuffix) != std::string::npos) continue;
        struct stat info;
        // Also drops "." and "..", which are folders.
        if (stat(langPath(name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        names.push_back(name);
    }
    closedir(folder);
    for (const std::string& name : names) {
        LanguageStrs language;
        if (!readLangFile(langPath(name).c_str(), language)) continue;
        sLangStrs.push_back(language);
        genShortLangFile(name);
    }
}

// Returns the same vector each time, so a new call invalidates references to the elements of the
// last one.
std::vector<LanguageDesc>* getLangList() {
    sLangDesc.clear();
    for (const LanguageStrs& language : sLangStrs) {
        sLangDesc.push_back(LanguageDesc{language.desc, language.disp, language.icon});
    }
    return &sLangDesc;
}

const char* getLangStr(int id) {
    if (id < 0) return "";
    if (id >= LANG_STR_COUNT) return "wrongbeef";
    // The setting is compared with desc, so it has to be a language file name such as "en.lang".
    const char* wanted = getSystemLanguage();
    if (!wanted || !*wanted) wanted = kEnglishFile;
    for (const LanguageStrs& language : sLangStrs) {
        if (language.desc == wanted) return language.strs[id].c_str();
    }
    // Reached when the selected language was not loaded, for example because its file is
    // incomplete.
    return gDefaultStrs[id];
}
