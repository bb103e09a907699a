// Language files: loading, the English file and the short files written
// once, and what getLangStr answers.
#include "lang.h"
#include "langutil.h"
#include "theme_fixture.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// SetUp deletes this folder and makes it anew, so nothing but the tests' own files may lie in it.
const std::string kRes = "/tmp/langtest/res";

// A complete language file; overrides replace single texts, and a null
// override leaves the id out.
std::string languageFile(const char* name, const char* icon,
                         std::initializer_list<std::pair<int, const char*>> overrides = {}) {
    // The built-in texts are the starting point, so a file without overrides is complete. Ids
    // become decimal string keys: id 46 is stored under "46".
    cJSON* json = cJSON_CreateObject();
    cJSON_AddStringToObject(json, "lang", name);
    if (icon) cJSON_AddStringToObject(json, "icon", icon);
    for (int id = 0; id < LANG_STR_COUNT; ++id) {
        const char* text = gDefaultStrs[id];
        bool skip = false;
        for (const auto& change : overrides) {
            if (change.first != id) continue;
            // Skipping is decided here, before the null is copied into text, so that a null never
            // reaches cJSON as a string.
            if (!change.second) skip = true;
            text = change.second;
        }
        if (!skip) cJSON_AddStringToObject(json, std::to_string(id).c_str(), text);
    }
    // cJSON_Print allocates its result, which is therefore copied before it is given back; the
    // tree is a separate allocation and needs its own delete.
    char* printed = cJSON_Print(json);
    std::string text = printed;
    cJSON_free(printed);
    cJSON_Delete(json);
    return text;
}

// Gives null when the text is not valid JSON. The tree holds its own copies of the strings, so it
// outlives the file text; the caller releases it with cJSON_Delete.
cJSON* parseFile(const std::string& path) { return cJSON_Parse(uitest::readFile(path).c_str()); }

bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

class Lang : public ::testing::Test {
protected:
    // Files on disk and the chosen language both outlast a test, so each test begins with an empty
    // resource folder and English chosen.
    void SetUp() override {
        ASSERT_EQ(system(("rm -rf " + kRes + " && mkdir -p " + kRes).c_str()), 0);
        uitest::enterAppFolder("/tmp/langtest/app", kRes);
        setSystemLanguage("en.lang");
    }
    std::vector<std::string> loadedNames() {
        std::vector<std::string> names;
        for (const LanguageDesc& language : *getLangList()) names.push_back(language.desc);
        return names;
    }
};

TEST_F(Lang, WithoutAFolderEnglishAndItsShortFileAreWritten) {
    initLang();
    cJSON* english = parseFile(kRes + "/lang/en.lang");
    ASSERT_NE(english, nullptr);
    EXPECT_STREQ(cJSON_GetObjectItem(english, "lang")->valuestring, "English");
    EXPECT_EQ(cJSON_GetObjectItem(english, "icon"), nullptr);
    // The extra member is "lang"; the check above shows that no "icon" is written for English.
    EXPECT_EQ(cJSON_GetArraySize(english), LANG_STR_COUNT + 1);
    for (int id = 0; id < LANG_STR_COUNT; ++id) {
        EXPECT_STREQ(cJSON_GetObjectItem(english, std::to_string(id).c_str())->valuestring, gDefaultStrs[id]);
    }
    cJSON_Delete(english);

    cJSON* shortFile = parseFile(kRes + "/lang/en.lang.short");
    ASSERT_NE(shortFile, nullptr);
    int expected = LANG_SHORT_FIRST_ID;
    // Walking the members in file order checks that the keys run on without gaps from
    // LANG_SHORT_FIRST_ID; ending at LANG_STR_COUNT then shows that none is missing at the end.
    for (cJSON* member = shortFile->child; member; member = member->next, ++expected) {
        EXPECT_EQ(member->string, std::to_string(expected));
        EXPECT_STREQ(member->valuestring, gDefaultStrs[expected]);
    }
    EXPECT_EQ(expected, LANG_STR_COUNT);
    cJSON_Delete(shortFile);

    EXPECT_EQ(loadedNames(), std::vector<std::string>{"en.lang"});
    EXPECT_STREQ(getLangStr(196), "Ports");
    // Ids outside the texts still give a string to print, not null: empty for -1, a fixed marker
    // for 197.
    EXPECT_STREQ(getLangStr(-1), "");
    EXPECT_STREQ(getLangStr(197), "wrongbeef");
}

TEST_F(Lang, OnlyCompleteFilesAreOfferedAndEachKeepsItsOwnIcon) {
    uitest::writeFile(kRes + "/lang/ch.lang", languageFile("Chinese", "flag-ch.png", {{46, "确定"}}));
    uitest::writeFile(kRes + "/lang/de.lang", languageFile("Deutsch", nullptr, {{46, "Gut"}}));
    // Leaving out id 150 is enough to make this file incomplete. The fr.lang.short below has every
    // text, so only its name can keep it out.
    uitest::writeFile(kRes + "/lang/xx.lang", languageFile("Broken", nullptr, {{150, nullptr}}));
    uitest::writeFile(kRes + "/lang/notes.txt", "not a language\n");
    uitest::writeFile(kRes + "/lang/fr.lang.short", languageFile("Shadow", nullptr));
    initLang();

    std::vector<std::string> names = loadedNames();
    // The three are ch.lang, de.lang and the en.lang that initLang writes because none is there.
    // Only English has a fixed place, so the loop finds the others by name.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "en.lang");
    for (const LanguageDesc& language : *getLangList()) {
        if (language.desc == "ch.lang") {
            EXPECT_EQ(language.icon, "skin/flag-ch.png");
        }
        if (language.desc == "de.lang") {
            // An icon carried over from another language file would show up here.
            EXPECT_EQ(language.icon, "");
        }
        EXPECT_NE(language.desc, "xx.lang");
        EXPECT_NE(language.desc, "fr.lang.short");
    }
    EXPECT_TRUE(exists(kRes + "/lang/ch.lang.short"));
    EXPECT_TRUE(exists(kRes + "/lang/de.lang.short"));
    EXPECT_FALSE(exists(kRes + "/lang/xx.lang.short"));

    setSystemLanguage("de.lang");
    EXPECT_STREQ(getLangStr(46), "Gut");
    setSystemLanguage("xx.lang");  // a stale choice of a language that did not load
    EXPECT_STREQ(getLangStr(46), "OK");
    EXPECT_STREQ(getLangStr(150), "%d Game");
}

TEST_F(Lang, TranslatedFormatsMustTakeTheBuiltInArguments) {
    uitest::writeFile(
        kRes + "/lang/de.lang",
        languageFile(
            "Deutsch", nullptr,
            {{150, "%d Spiel"}, {151, "%s Spiele"}, {97, "Eintrag %d von %d"}, {87, "%d%% %d"}, {46, "100%"}}));
    initLang();
    setSystemLanguage("de.lang");
    EXPECT_STREQ(getLangStr(150), "%d Spiel");
    EXPECT_STREQ(getLangStr(151), "%d Games");
    EXPECT_STREQ(getLangStr(97), "Eintrag %d von %d");
    EXPECT_STREQ(getLangStr(87), "Power off in %d seconds");
    EXPECT_STREQ(getLangStr(46), "100%");
}

TEST_F(Lang, AnIncompleteEnglishFileGivesWayToTheBuiltInTexts) {
    // The missing id 150 rejects the file as a whole, so even its valid text "Fine" for id 46 must
    // not be seen.
    std::string broken = languageFile("Old English", nullptr, {{46, "Fine"}, {150, nullptr}});
    uitest::writeFile(kRes + "/lang/en.lang", broken);
    uitest::writeFile(kRes + "/lang/en.lang.short", "{}");
    initLang();
    EXPECT_STREQ(getLangStr(46), "OK");
    // Existing files stay byte for byte as they were, even when their contents cannot be used.
    EXPECT_EQ(uitest::readFile(kRes + "/lang/en.lang"), broken);
    EXPECT_EQ(uitest::readFile(kRes + "/lang/en.lang.short"), "{}");
    // False is expected both for a language whose file is incomplete and for one that has no file.
    EXPECT_FALSE(genShortLangFile("en.lang"));
    EXPECT_FALSE(genShortLangFile("zz.lang"));
}

TEST_F(Lang, TheShippedEnglishFilesHoldTheBuiltInTexts) {
    // These come from the source tree, not the test folder, so a text changed in gDefaultStrs but
    // not in the shipped files fails here.
    cJSON* english = parseFile(ZORVIK_SOURCE_DIR "/res/lang/en.lang");
    cJSON* shortFile = parseFile(ZORVIK_SOURCE_DIR "/res/lang/en.lang.short");
    ASSERT_NE(english, nullptr);
    ASSERT_NE(shortFile, nullptr);
    EXPECT_EQ(cJSON_GetArraySize(english), LANG_STR_COUNT + 1);
    EXPECT_EQ(cJSON_GetArraySize(shortFile), LANG_STR_COUNT - LANG_SHORT_FIRST_ID);
    for (int id = 0; id < LANG_STR_COUNT; ++id) {
        const std::string key = std::to_string(id);
        // Checked with ASSERT because the next line reads valuestring, which would crash on a
        // missing key; cJSON_IsString answers false for null.
        ASSERT_TRUE(cJSON_IsString(cJSON_GetObjectItem(english, key.c_str()))) << id;
        EXPECT_STREQ(cJSON_GetObjectItem(english, key.c_str())->valuestring, gDefaultStrs[id]) << id;
        if (id < LANG_SHORT_FIRST_ID) continue;
        ASSERT_TRUE(cJSON_IsString(cJSON_GetObjectItem(shortFile, key.c_str()))) << id;
        EXPECT_STREQ(cJSON_GetObjectItem(shortFile, key.c_str())->valuestring, gDefaultStrs[id]) << id;
    }
    cJSON_Delete(english);
    cJSON_Delete(shortFile);
}

}  // namespace
