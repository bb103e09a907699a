/*
 * Tests the way from typed letters to a place in a title: the map is filled, a title is turned
 * into initials, and a match in the initials is mapped back to bytes of the title. The map is
 * shared by the whole process, so tests that need readings fill it themselves. Most search cases
 * pass hand-written initials and so do not depend on the map; one test joins both halves on a real
 * title. The tables of cases include cut and malformed UTF-8, where code point and byte counts
 * part.
 */
#include "pinyin.h"
#include "pinyin_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The buffer comes from malloc, so unique_ptr's default delete would not match it.
struct FreeDeleter {
    void operator()(char* p) const { std::free(p); }
};

// Copies the buffer into a string and frees it. EXPECT is used because ASSERT can only return from
// a void function; a null result therefore goes on as an empty string.
std::string initials(const char* text) {
    std::unique_ptr<char, FreeDeleter> result(GetPinyinInitials2(text));
    EXPECT_NE(result, nullptr);
    return result ? std::string(result.get()) : std::string();
}

class PinyinMap : public ::testing::Test {
protected:
    void SetUp() override { InitPinYinMap(); }
};

TEST_F(PinyinMap, HoldsEveryRecordOnceAndRebuildsTheSame) {
    // The map holds one entry for each key, so equal sizes also mean that no code point occurs
    // twice in the table.
    ASSERT_EQ(gPinyinMap.size(), kPinyinRecordCount);
    EXPECT_EQ(gPinyinMap.at(0x3400), "qiu1");
    EXPECT_EQ(gPinyinMap.at(0x4E00), "yi1");
    EXPECT_EQ(gPinyinMap.at(0x29707), "juan3");
    EXPECT_EQ(gPinyinMap.at(0x55EF), "en1");

    const auto first = gPinyinMap;
    InitPinYinMap();
    EXPECT_EQ(gPinyinMap, first);
}

TEST_F(PinyinMap, LooksCodePointsUpAsTheyAre) {
    // A compatibility ideograph and its canonical equivalent read differently.
    EXPECT_EQ(gPinyinMap.at(0xF90E), "la4");
    EXPECT_EQ(gPinyinMap.at(0x7669), "lai4");
    // Includes U+33FF, just below the first entry, and plain "A", which the initials take over
    // without the map.
    for (char32_t absent : {0x3402, 0x4DB6, 0x5CE0, 0x8FBC, 0x9FA6, 0x3000, 0x3042, 0xFF21, 0x33FF, 0x41})
        EXPECT_EQ(gPinyinMap.count(absent), 0u) << std::hex << absent;
    EXPECT_EQ(gPinyinMap.begin()->first, 0x3400u);  // nothing below
}

struct InitialsCase {
    const char* text;
    const char* expected;
};

TEST_F(PinyinMap, InitialsGiveOneByteForEachCodePoint) {
    // Some literals are split because a hex escape takes in all hex digits that follow: "\x8C2"
    // would be read as one escape. In the malformed cases each stray byte counts as a code point
    // of its own and gives a space.
    const std::vector<InitialsCase> cases = {
        {"", ""},
        {"Street Fighter II", "Street Fighter II"},
        {"\xE4\xB8\x96\xE7\x95\x8C", "sj"},  // 世界 shi4 jie4
        {"\xE4\xB8\x96\xE7\x95\x8C"
         "2",
         "sj2"},
        {"Caf\xC3\xA9", "Caf "},                                                    // é has no pinyin
        {"\xE3\x81\x82\xE4\xB8\x80", " y"},                                         // kana, then 一
        {"\xF0\xA0\x82\x94", "z"},                                                  // U+20094 zi3
        {"a\xE9", "a "},                                                            // lone lead byte at the end
        {"\x80\xE4\xB8", "   "},                                                    // stray and cut bytes
        {"\xE8\xA1\x8C\xE8\xBF\x98\xE9\x83\xBD\xE9\x87\x8D\xE9\x95\xBF", "xhdzc"},  // 行还都重长
    };
    for (const auto& c : cases) EXPECT_EQ(initials(c.text), c.expected) << c.text;
    EXPECT_EQ(GetPinyinInitials2(nullptr), nullptr);
}

TEST(PinyinInitials, AnEmptyMapGivesSpacesForEveryNonAsciiCodePoint) {
    gPinyinMap.clear();
    EXPECT_EQ(initials("x\xE4\xB8\x96\xE7\x95\x8C"), "x  ");
    EXPECT_TRUE(gPinyinMap.empty());  // lookups add nothing
    // Refills the shared map this test emptied, so later tests do not inherit an empty one.
    InitPinYinMap();
}

// hitOffset and hitLen are compared only when result is 0.
struct SearchCase {
    const char* name;
    std::string text;
    const char* pinyin;
    const char* search;
    int result;
    int hitOffset;  // byte offset of the hit in text
    int hitLen;
};

TEST(PinyinStrstr, MapsTheMatchBackOntoTheText) {
    const std::string cjk3 = "\xE5\xB0\x8F\xE4\xB8\x96\xE7\x95\x8C";  // 小世界
    const std::string mixed =
        "Ab\xE4\xB8\x96\xE7\x95\x8C"
        "2";  // Ab世界2
    // Offsets follow from UTF-8 lengths, three bytes for each Chinese character here. "J2" matches
    // at index 3 of "Absj2"; the characters before it take 1 + 1 + 3 = 5 bytes, and the match
    // covers 3 + 1 = 4. In "runs past the end", "bcd" starts at index 2 but only one character of
    // text is left, so the length is cut to 1.
    const std::vector<SearchCase> cases = {
        {"capitals on cjk", cjk3, "xsj", "SJ", 0, 3, 6},
        {"whole cjk text", cjk3, "xsj", "xsj", 0, 0, 9},
        {"last initial", cjk3, "xsj", "j", 0, 6, 3},
        {"longer than what is left", cjk3, "xsj", "sjx", -1, 0, 0},
        {"not there", cjk3, "xsj", "q", -1, 0, 0},
        {"mixed, from ascii into cjk", mixed, "Absj2", "bs", 0, 1, 4},
        {"mixed, cjk then digit", mixed, "Absj2", "J2", 0, 5, 4},
        {"ascii", "Metal Slug", "Metal Slug", "slug", 0, 6, 4},
        {"empty search", "abc", "abc", "", 0, 0, 0},
        {"empty pinyin and search, empty text", "", "", "", -1, 0, 0},
        {"empty pinyin, search", "abc", "", "a", -1, 0, 0},
        // A label cut to "世..." keeps the initials of the whole title: a
        // match past its last character is an empty hit at its end.
        {"past the cut label", "\xE4\xB8\x96...", "sjxyz", "z", 0, 6, 0},
        {"runs past the end",
         "\xE4\xB8\x96"
         "ab",
         "sabcd", "bcd", 0, 4, 1},
        // Index 4 is not below the byte length 4 of 世a.
        {"index against byte length",
         "\xE4\xB8\x96"
         "a",
         "saxxzz", "zz", -1, 0, 0},
    };
    for (const auto& c : cases) {
        const char* hit = nullptr;
        // Starts at -1, a length no case expects, so a successful call that left it unset would be
        // noticed.
        int hitLen = -1;
        int result = PinyinStrstr(c.text.c_str(), c.pinyin, c.search, &hit, &hitLen);
        ASSERT_EQ(result, c.result) << c.name;
        if (result == 0) {
            EXPECT_EQ(hit - c.text.c_str(), c.hitOffset) << c.name;
            EXPECT_EQ(hitLen, c.hitLen) << c.name;
        }
    }
}

TEST(PinyinStrstr, WorksOnInitialsOfRealTitles) {
    InitPinYinMap();
    const char* title = "\xE8\xA1\x97\xE5\xA4\xB4\xE9\x9C\xB8\xE7\x8E\x8B II";  // 街头霸王 II
    std::string py = initials(title);
    EXPECT_EQ(py, "jtbw II");
    const char* hit = nullptr;
    int hitLen = 0;
    // "BW " matches at index 2: two characters of three bytes precede it, giving offset 6, and two
    // more plus the space give length 7.
    ASSERT_EQ(PinyinStrstr(title, py.c_str(), "BW ", &hit, &hitLen), 0);
    EXPECT_EQ(hit - title, 6);
    EXPECT_EQ(hitLen, 7);
}

TEST(PinyinStrstr, RejectsNullArguments) {
    const char* hit = nullptr;
    int len = 0;
    EXPECT_EQ(PinyinStrstr(nullptr, "a", "a", &hit, &len), -1);
    EXPECT_EQ(PinyinStrstr("a", nullptr, "a", &hit, &len), -1);
    EXPECT_EQ(PinyinStrstr("a", "a", nullptr, &hit, &len), -1);
    EXPECT_EQ(PinyinStrstr("a", "a", "a", nullptr, &len), -1);
}

}  // namespace
