// Texts of the in-game screens: the short language file over the built-in
// English table, and which language formats the menu may use.
#include "ingame_texts.h"
#include "devsim.h"
#include "lang.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Writes small JSON files to disk and checks what the text lookup makes of them. Tables come from
// loadShortFile and go back through uninitShortLangJSON, and a lookup falls back to the built-in
// string where the table has nothing usable. The last test needs no table and checks how many
// bytes of a string survive a cut.
const std::string kResources = "/tmp/ingame-texts";

// The file must be on disk before the loader runs, since the loader gets just the folder and the
// language name. The caller releases the result, which is null when the JSON does not parse.
cJSON* loadShortFile(const std::string& language, const std::string& json) {
    devsim::writeFile(kResources + "/lang/" + language + ".short", json);
    return initShortLangJSON(kResources.c_str(), language.c_str());
}

TEST(InGameTexts, BuiltInTableAnswersWithoutALanguageFile) {
    struct Case {
        int id;
        const char* text;
    } cases[] = {
        {0, "Game"},         {92, "Continue"}, {97, "Record %d/%d"}, {195, "Exposure"}, {196, "wrongbeef"},
        {1000, "wrongbeef"}, {-1, ""},         {-500, ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(getLangInJSON(nullptr, c.id), c.text) << c.id;
}

TEST(InGameTexts, ShortFileOverridesOnlyTheStringsItHolds) {
    // String 93 is in the file twice, and the member 93.ES.LANG wins because it matches this
    // language. The setting lives outside the table, so the test selects English again at its end.
    setSystemLanguage("es.lang");
    cJSON* table = loadShortFile("es.lang", R"({"92": "Continuar", "93": "Guardar",
        "93.ES.LANG": "Guardar partida", "94": 7, "196": "Puertos"})");
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(getLangInJSON(table, 92), "Continuar");
    EXPECT_STREQ(getLangInJSON(table, 93), "Guardar partida");  // language member, any case
    EXPECT_STREQ(getLangInJSON(table, 94), "Load");             // not a string
    EXPECT_STREQ(getLangInJSON(table, 5), "FC");                // not in the file
    EXPECT_STREQ(getLangInJSON(table, 196), "wrongbeef");
    EXPECT_STREQ(getLangInJSON(table, -3), "");
    uninitShortLangJSON(table);
    setSystemLanguage("en.lang");
}

TEST(InGameTexts, MissingOrBrokenFileGivesNoTable) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(initShortLangJSON(kResources.c_str(), "xx.lang"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "file " + kResources + "/lang/xx.lang.short not found\n");
    EXPECT_EQ(loadShortFile("bad.lang", "{\"92\": "), nullptr);
    uninitShortLangJSON(nullptr);
}

TEST(InGameTexts, LanguageFormatsMustTakeTheBuiltInArguments) {
    cJSON* table = loadShortFile("fr.lang", R"({"97": "Partie %d sur %d", "102": "emplacement %s",
        "100": "échec %n", "101": "%d%%"})");
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(ingame::getLangFormat(table, 97), "Partie %d sur %d");
    EXPECT_STREQ(ingame::getLangFormat(table, 102), "slot%d saved");  // %s would read a number as text
    EXPECT_STREQ(ingame::getLangFormat(table, 100), "load fail");     // no conversion expected
    // The %d here has no counterpart in the built-in text, so using it would read an argument that
    // was never passed.
    EXPECT_STREQ(ingame::getLangFormat(table, 101), "save fail");
    EXPECT_STREQ(ingame::getLangFormat(table, 300), "wrongbeef");
    uninitShortLangJSON(table);
}

TEST(InGameTexts, CutsKeepWholeCharacters) {
    struct Case {
        const char* text;
        size_t max;
        size_t kept;
    } cases[] = {
        {"abcdef", 4, 4}, {"abc", 10, 3}, {"\xe4\xb8\xad\xe6\x96\x87", 4, 3}, {"a\xc3\xa9", 2, 1}, {"", 5, 0},
    };
    // With a limit of 4, two three-byte characters keep 3 bytes, because the second would end at
    // byte 6.
    for (const Case& c : cases) EXPECT_EQ(ingame::fitOnCharacters(c.text, c.max), c.kept) << c.text;
}

}  // namespace
