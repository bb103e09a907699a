/*
 * Loads the language files of one folder into memory and answers texts by id from them. init puts
 * English first, from its file or the built-in table, then adds each other file that readFile
 * accepts as complete. Because incomplete files are dropped, each loaded language has exactly
 * mSpec.count texts, and text and genShortFile index them without a further check. The languages
 * are keyed by file name, which is also what the system language setting is compared with.
 */
#include "lang_table.h"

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

namespace {

const char kEnglishFile[] = "en.lang";
const char kShortSuffix[] = ".short";

bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool writeJsonFile(const std::string& path, cJSON* json) {
    char* text = cJSON_Print(json);
    // cJSON_Print returns null when it runs out of memory; the target file is then left untouched.
    if (!text) return false;
    bool written = replaceFileContent(path.c_str(), text, strlen(text), 0644) == 0;
    // The text came from cJSON's allocator, so it goes back through cJSON_free.
    cJSON_free(text);
    return written;
}

}  // namespace

std::string LangTable::pathOf(const std::string& name) const { return std::string(mSpec.folder) + "/" + name; }

// A translated format must take the same arguments as the built-in one, or
// formatting it would read arguments that were never passed.
std::string LangTable::checkedText(int id, const char* translated) const {
    // The id is not checked here; it must lie in 0 .. count - 1, as it does in parse's loop.
    const char* builtIn = mSpec.defaults[id];
    if (text_format::sameArguments(builtIn, translated)) return translated;
    tprintf("lang text %d: conversions differ, use built-in\n", id);
    return builtIn;
}

// en.lang from the built-in table, for translators to start from.
bool LangTable::writeEnglishFile(const std::string& path) const {
    cJSON* json = cJSON_CreateObject();
    cJSON_AddStringToObject(json, "lang", "English");
    char key[16];
    for (int id = 0; id < mSpec.count; ++id) {
        // Keys are plain decimal ids, the same form parse looks up.
        snprintf(key, sizeof key, "%d", id);
        cJSON_AddStringToObject(json, key, mSpec.defaults[id]);
    }
    bool written = writeJsonFile(path, json);
    cJSON_Delete(json);
    return written;
}

LanguageStrs LangTable::builtInEnglish() const {
    LanguageStrs english;
    english.desc = kEnglishFile;
    english.disp = "English";
    english.strs.assign(mSpec.defaults, mSpec.defaults + mSpec.count);
    return english;
}

bool LangTable::parse(const char* path, const char* text, LanguageStrs& out) const {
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
        // valuestring belongs to the JSON tree, so it is copied before cJSON_Delete.
        out.disp = lang->valuestring;
        cJSON* icon = cJSON_GetObjectItem(json, "icon");
        // An icon "flag.png" becomes "skin/flag.png"; a missing or non-string icon gives an empty
        // string.
        out.icon = cJSON_IsString(icon) ? std::string("skin/") + icon->valuestring : std::string();
        char key[16];
        int id = 0;
        for (; id < mSpec.count; ++id) {
            snprintf(key, sizeof key, "%d", id);
            cJSON* member = cJSON_GetObjectItem(json, key);
            // The first gap ends the reading. With a count of 300 and no text "120", id stops at
            // 120, out holds 120 texts and the result is false.
            if (!cJSON_IsString(member)) break;
            out.strs.push_back(checkedText(id, member->valuestring));
        }
        complete = id == mSpec.count;
    }
    cJSON_Delete(json);
    return complete;
}

bool LangTable::readFile(const char* path, LanguageStrs& out) const {
    // parse appends to strs, so leftovers in out would shift every id.
    out = LanguageStrs();
    bool ok = false;
    FILE* file = openDataFile(path);
    if (file) {
        tprintf("lang file %s\n", path);
        char* text = nullptr;
        if (loadContent(path, file, &text) != 0) {
            tprintf("read %s content fail\n", path);
        } else {
            // The name after the last slash becomes the key that text and genShortFile search for.
            const char* slash = strrchr(path, '/');
            out.desc = slash ? slash + 1 : path;
            ok = parse(path, text, out);
        }
        free(text);
        fclose(file);
    }
    tprintf("read lang file %s ok=%d\n", path, ok ? 1 : 0);
    return ok;
}

bool LangTable::genShortFile(const std::string& fileName) const {
    size_t index = 0;
    while (index < mLanguages.size() && mLanguages[index].desc != fileName) ++index;
    tprintf("genShortLangFile %s index %d, size %d\n", fileName.c_str(), static_cast<int>(index),
            static_cast<int>(mLanguages.size()));
    // An index equal to the size means that no loaded language has this file name.
    if (index == mLanguages.size() || !exists(mSpec.folder)) return false;
    std::string path = pathOf(fileName + kShortSuffix);
    // An existing short file is kept as it is, even when the language's texts have changed since.
    if (exists(path)) return false;
    cJSON* json = cJSON_CreateObject();
    char key[16];
    // Texts keep their full-table ids as keys: with shortFirst 200 the first key is "200", not
    // "0".
    for (int id = mSpec.shortFirst; id < mSpec.count; ++id) {
        snprintf(key, sizeof key, "%d", id);
        cJSON_AddStringToObject(json, key, mLanguages[index].strs[id].c_str());
    }
    bool written = writeJsonFile(path, json);
    cJSON_Delete(json);
    return written;
}

void LangTable::init() {
    mLanguages.clear();
    mkdir(mSpec.folder, mSpec.folderMode);
    std::string englishPath = pathOf(kEnglishFile);
    LanguageStrs english;
    // A file just written holds the built-in texts, so it is not read back. The built-in table
    // also steps in when an existing en.lang is unreadable or incomplete, so English is always
    // entry 0.
    bool wroteEnglish = !exists(englishPath) && writeEnglishFile(englishPath);
    if (!wroteEnglish && readFile(englishPath.c_str(), english)) {
        mLanguages.push_back(english);
    } else {
        mLanguages.push_back(builtInEnglish());
    }
    genShortFile(kEnglishFile);

    DIR* folder = opendir(mSpec.folder);
    if (!folder) return;
    std::vector<std::string> names;
    // Names are gathered before any file is loaded, because genShortFile adds files to this same
    // folder and readdir may or may not report entries made during the walk.
    while (dirent* entry = readdir(folder)) {
        std::string name = entry->d_name;
        // English is loaded already, and short files lie beside the full ones. The suffix is
        // matched anywhere in the name.
        if (name == kEnglishFile || name.find(kShortSuffix) != std::string::npos) continue;
        struct stat info;
        // Leaves out "." and "..", other folders, and entries that cannot be examined.
        if (stat(pathOf(name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        names.push_back(name);
    }
    closedir(folder);
    for (const std::string& name : names) {
        LanguageStrs language;
        if (!readFile(pathOf(name).c_str(), language)) continue;
        // Added before genShortFile, which finds the language by its name in this list.
        mLanguages.push_back(language);
        genShortFile(name);
    }
}

std::vector<LanguageDesc>* LangTable::list() {
    // The same vector is refilled, so a caller's pointer stays usable but its contents change with
    // the next call.
    mDescs.clear();
    for (const LanguageStrs& language : mLanguages) {
        mDescs.push_back(LanguageDesc{language.desc, language.disp, language.icon});
    }
    return &mDescs;
}

const char* LangTable::text(int id) const {
    if (id < 0) return "";
    if (id >= mSpec.count) return "wrongbeef";
    const char* wanted = getSystemLanguage();
    if (!wanted || !*wanted) wanted = kEnglishFile;
    for (const LanguageStrs& language : mLanguages) {
        if (language.desc == wanted) return language.strs[id].c_str();
    }
    // Reached when the chosen language has no loaded file.
    return mSpec.defaults[id];
}
