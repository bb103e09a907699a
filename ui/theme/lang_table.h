// A table of texts by id with its language files: the built-in English
// texts, translated by the JSON files of one folder ("<name>.lang": "lang",
// the display name; "icon", optional; one text per id under its number),
// and for each language a short file of the ids from a first one on. The
// toolkit's table (langutil.h) and the video player's are two of these.
// No SDL: the file side only.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct LanguageStrs {
    std::string desc;               // language file name, e.g. "en.lang"
    std::string disp;               // display name
    std::string icon;               // "skin/" + the file's icon; empty when it has none
    std::vector<std::string> strs;  // the texts by id
};

struct LanguageDesc {
    std::string desc;
    std::string disp;
    std::string icon;
};

struct LangTableSpec {
    const char* folder;           // relative to the working folder
    const char* const* defaults;  // the built-in English texts by id
    int count;                    // ids 0 .. count - 1
    int shortFirst;               // the short files hold the ids from this one on
    mode_t folderMode;            // the folder is made with it when missing
};

class LangTable {
public:
    explicit LangTable(const LangTableSpec& spec) : mSpec(spec) {}

    // Loads English (writing the folder and its en.lang when missing) and
    // every complete language file of the folder, and writes the missing
    // short files. Run once before other threads start.
    void init();
    // True only when all texts were read.
    bool readFile(const char* path, LanguageStrs& out) const;
    // Writes the short file of a loaded language when it does not exist yet.
    bool genShortFile(const std::string& fileName) const;
    // The loaded languages, English first; rebuilt by every call.
    std::vector<LanguageDesc>* list();
    // The text of id in the system language; "" for a negative id and
    // "wrongbeef" past the table. Valid until the next init().
    const char* text(int id) const;

private:
    std::string pathOf(const std::string& name) const;
    bool writeEnglishFile(const std::string& path) const;
    bool parse(const char* path, const char* text, LanguageStrs& out) const;
    std::string checkedText(int id, const char* translated) const;
    LanguageStrs builtInEnglish() const;

    LangTableSpec mSpec;
    std::vector<LanguageStrs> mLanguages;
    std::vector<LanguageDesc> mDescs;
};
