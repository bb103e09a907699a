/*
 * Exercises the table search and the language rule on two small hand-made tables, so the right
 * answer for a case can be read off the entries. The first test sends pairs of language and set
 * name through findGameName and compares the titles as text. The second passes tables that hold
 * just the end mark, to findGameName and to findTitle directly.
 */
#include "title_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keys must stay in ascending strcmp order, because findTitle halves the range. The literals are
// split before the digits since a hex escape swallows the hex digits that follow it: "\x87" and
// "98" joined would read as one escape.
const GameTitleEntry kChinese[] = {
    {"kof98",
     "\xE6\x8B\xB3\xE7\x9A\x87"
     "98"},  // 拳皇98
    {"sf2",
     "\xE8\xA1\x97\xE5\xA4\xB4\xE9\x9C\xB8\xE7\x8E\x8B"
     "2"},
    {nullptr, ""},
};
// Digits sort before letters in ASCII, so "1942" leads. "mslug" has no Chinese entry, which gives
// the fallback case.
const GameTitleEntry kEnglish[] = {
    {"1942", "1942"},         {"kof98", "The King of Fighters '98"},
    {"mslug", "Metal Slug"},  {"sf2", "Street Fighter II"},
    {"zzyzzyxx", "Zzyzzyxx"}, {nullptr, ""},
};
// The count takes in the end mark (3 here, 6 for kEn); findTitle subtracts it again.
const TitleTable kCh = {kChinese, sizeof kChinese / sizeof kChinese[0]};
const TitleTable kEn = {kEnglish, sizeof kEnglish / sizeof kEnglish[0]};

struct LookupCase {
    const char* lang;
    const char* romname;
    const char* title;  // null: not found
};

TEST(TitleLookup, FollowsTheLanguageAndFallsBackToEnglish) {
    const std::vector<LookupCase> cases = {
        {"ch.lang", "sf2", kChinese[1].title},
        {"en.lang", "sf2", "Street Fighter II"},
        {"ch.lang", "mslug", "Metal Slug"},           // only an English title
        {"ch.lang.bak", "kof98", kChinese[0].title},  // the first 7 bytes decide
        {"CH.LANG", "kof98", "The King of Fighters '98"},
        {"ch.lan", "kof98", "The King of Fighters '98"},
        {nullptr, "kof98", "The King of Fighters '98"},
        {"en.lang", "1942", "1942"},          // first key
        {"en.lang", "zzyzzyxx", "Zzyzzyxx"},  // last key before the end mark
        {"en.lang", "SF2", nullptr},          // case-sensitive
        {"en.lang", "sf2.zip", nullptr},      // extension still attached
        {"en.lang", "sf", nullptr},
        {"en.lang", "zzz", nullptr},  // past the last key
        {"ch.lang", "", nullptr},     // the end marks never match
        {"en.lang", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const char* title = findGameName(kCh, kEn, c.lang, c.romname);
        if (c.title == nullptr) {
            EXPECT_EQ(title, nullptr) << (c.lang ? c.lang : "(null)") << " " << (c.romname ? c.romname : "(null)");
        } else {
            ASSERT_NE(title, nullptr) << c.romname;
            EXPECT_STREQ(title, c.title) << c.romname;
        }
    }
}

TEST(TitleLookup, TablesWithOnlyTheEndMarkFindNothing) {
    const GameTitleEntry endOnly[] = {{nullptr, ""}};
    const TitleTable empty = {endOnly, 1};
    EXPECT_EQ(findGameName(empty, empty, "ch.lang", "sf2"), nullptr);
    // Comparing pointers shows that the result is the table's own string, not a copy.
    EXPECT_EQ(findGameName(empty, kEn, "ch.lang", "sf2"), kEnglish[3].title);
    // A count of 1 leaves an empty search range, so the end mark's null key does not reach strcmp.
    EXPECT_EQ(findTitle(empty, ""), nullptr);
}

}  // namespace
