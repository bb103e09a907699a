/*
 * Checks that a lookup by name prefers the member whose key ends in the current language, and that
 * the other name-based cJSON calls follow the same rule. A test sets the language, parses a text
 * into the one document the fixture holds, and reads members from it. The language belongs to the
 * whole process, so TearDown clears it; tests that set none count on en.lang being in force.
 */
#include "local_json.h"

#include <gtest/gtest.h>

#include <string>

#include "lang.h"

namespace {

class LocalJsonTest : public ::testing::Test {
protected:
    void TearDown() override {
        setSystemLanguage("");
        cJSON_Delete(mDocument);
    }
    // Frees the document before, so members taken from it must not be used after the next parse.
    // The fixture keeps ownership of the result, which is null when the text does not parse.
    cJSON* parse(const char* text) {
        cJSON_Delete(mDocument);
        mDocument = cJSON_Parse(text);
        return mDocument;
    }
    // The value of the member found for key, or "null" when none is.
    std::string lookup(const char* key) {
        const cJSON* member = cJSON_GetObjectItem(mDocument, key);
        if (!member) return "null";
        // Keeps a member that holds null apart from a missing one, which a plain string result
        // would blur.
        return cJSON_IsString(member) ? member->valuestring : (cJSON_IsNull(member) ? "(null value)" : "?");
    }
    cJSON* mDocument = nullptr;
};

// The suffix is matched without regard to case, the first of two equal localised keys wins
// wherever the plain one stands, and without a localised member the plain one is used.
TEST_F(LocalJsonTest, LocalisedMemberIsPreferredForTheCurrentLanguage) {
    struct Case {
        const char* language;
        const char* document;
        const char* key;
        const char* expected;
    } cases[] = {
        {"ch.lang", R"({"title":"plain","title.ch.lang":"chinese"})", "title", "chinese"},
        {"en.lang", R"({"title":"plain","title.ch.lang":"chinese"})", "title", "plain"},
        {"", R"({"title":"plain","title.ch.lang":"chinese"})", "title", "plain"},
        {"", R"({"title":"plain","title.en.lang":"english"})", "title", "english"},
        {"ch.lang", R"({"title":"plain","TITLE.CH.LANG":"capitals"})", "Title", "capitals"},
        {"jp.lang", R"({"title":"plain","title.ch.lang":"chinese"})", "title", "plain"},
        {"jp.lang", R"({"other":"x"})", "title", "null"},
        {"ch.lang", R"({"title.ch.lang":"first","title":"plain","title.ch.lang":"second"})", "title", "first"},
        {"ch.lang", R"({"title":null})", "title", "(null value)"},
        {"ch.lang", R"({})", "title", "null"},
    };
    for (const Case& c : cases) {
        setSystemLanguage(c.language);
        ASSERT_NE(parse(c.document), nullptr) << c.document;
        EXPECT_EQ(lookup(c.key), c.expected) << c.language << " " << c.document;
    }
    EXPECT_EQ(cJSON_GetObjectItem(nullptr, "title"), nullptr);
    EXPECT_EQ(cJSON_GetObjectItem(mDocument, nullptr), nullptr);
}

TEST_F(LocalJsonTest, NameBasedEntryPointsFollowTheLookup) {
    parse(R"({"vol.en.lang":1,"keymap":0})");
    EXPECT_EQ(cJSON_HasObjectItem(mDocument, "vol"), 1);
    EXPECT_EQ(cJSON_HasObjectItem(mDocument, "mute"), 0);

    parse(R"({"vol":5,"vol.en.lang":1})");
    // Removes what the lookup finds, here "vol.en.lang", and so leaves the plain "vol" with its 5.
    cJSON_DeleteItemFromObject(mDocument, "vol");
    char* printed = cJSON_PrintUnformatted(mDocument);
    EXPECT_STREQ(printed, R"({"vol":5})");
    free(printed);

    // With the localised member gone, "VOL" falls back to the plain "vol", again without regard to
    // case. The detached item now belongs to the caller, who must delete it.
    cJSON* detached = cJSON_DetachItemFromObject(mDocument, "VOL");
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(detached->valueint, 5);
    cJSON_Delete(detached);
    EXPECT_EQ(mDocument->child, nullptr);
}

TEST_F(LocalJsonTest, CaseSensitiveLookupStaysPlain) {
    parse(R"({"Title":"capital","title.en.lang":"english"})");
    // The exact-case call neither accepts "Title" for "title" nor tries the language suffix.
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(mDocument, "title"), nullptr);
    EXPECT_STREQ(cJSON_GetObjectItemCaseSensitive(mDocument, "Title")->valuestring, "capital");
}

TEST_F(LocalJsonTest, LocalisedKeyThatDoesNotFitHasNoLocalisedMember) {
    EXPECT_STREQ(getLocalKey("vol"), "vol.en.lang");

    // 56 characters + ".en.lang" need 65 bytes with the NUL: one too many.
    std::string key(56, 'k');
    // The 64 characters cut to 63 end in ".en.lan". A lookup that used such a shortened key would
    // find this member and return "cut".
    std::string cut = (key + ".en.lang").substr(0, 63);
    std::string document = "{\"" + cut + "\":\"cut\",\"" + key + "\":\"plain\"}";
    parse(document.c_str());
    EXPECT_EQ(lookup(key.c_str()), "plain");
    // A key that does not fit gives an empty string, not a shortened key.
    EXPECT_STREQ(getLocalKey(key.c_str()), "");

    // One character less fits exactly.
    std::string fits(55, 'k');
    // 55 characters plus the 8 of ".en.lang" make 63, and the NUL fills the 64th byte.
    EXPECT_EQ(std::string(getLocalKey(fits.c_str())), fits + ".en.lang");
}

}  // namespace
