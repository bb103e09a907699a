/*
 * Fixes the decoding rules with literal byte strings, malformed ones included, and checks that the
 * other functions follow the same character boundaries. decodeAll drives the Reader, and
 * countCodePoints has to agree with it in each decoding case. Indexes count code points while
 * offsets count bytes, which is why the later texts mix characters of different widths. Encoding
 * is tested by decoding the result again.
 */
#include "utf8text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<char32_t> decodeAll(std::string_view text) {
    std::vector<char32_t> out;
    utf8text::Reader reader(text);
    char32_t cp;
    while (reader.next(&cp)) out.push_back(cp);
    return out;
}

struct DecodeCase {
    const char* name;
    // A std::string and not a char pointer, so that a zero byte inside the text does not end it.
    std::string text;
    std::vector<char32_t> codePoints;
};

TEST(Utf8Text, DecodesWellFormedAndMalformedTextByTheSameRules) {
    // In the unchecked trail case 0xE4 supplies 4, 'A' (0x41) supplies 1 and 'B' (0x42) supplies
    // 2, giving 0x4042. Its literal is split because the hex escape would otherwise swallow "AB".
    // In the five byte form 0xF8 has no payload bits set and 0x88 supplies 8, and 8 << 18 is
    // 0x200000.
    const std::vector<DecodeCase> cases = {
        {"empty", "", {}},
        {"ascii", "Ab1", {'A', 'b', '1'}},
        {"two byte", "\xC3\xA9", {0xE9}},
        {"three byte", "\xE4\xB8\x96\xE7\x95\x8C", {0x4E16, 0x754C}},
        {"four byte", "\xF0\xA0\x82\x94", {0x20094}},
        {"lone lead at end", "a\xE9", {'a', 0xE9}},
        {"lead cut short", "\xE4\xB8", {0xE4, 0xB8}},
        {"lone continuation", "\x80z", {0x80, 'z'}},
        // Following bytes are not checked: the lead byte decides.
        {"unchecked trail",
         "\xE4"
         "AB",
         {(0x4u << 12) | (0x01u << 6) | 0x02u}},
        {"five byte form", "\xF8\x88\x80\x80\x80", {0x200000}},
        {"byte FF alone", "\xFF", {0xFF}},
        {"nul inside view", std::string("a\0b", 3), {'a', 0, 'b'}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeAll(c.text), c.codePoints) << c.name;
        EXPECT_EQ(utf8text::countCodePoints(c.text), c.codePoints.size()) << c.name;
    }
}

TEST(Utf8Text, MapsCodePointIndexesToByteOffsets) {
    // The widths are 1, 3, 1 and 4, so the characters start at bytes 0, 1, 4 and 5 and the text
    // ends at 9.
    const std::string text = "x\xE4\xB8\x96y\xF0\xA0\x82\x94";  // x 世 y 𠂔
    EXPECT_EQ(utf8text::byteOffset(text, 0), 0u);
    EXPECT_EQ(utf8text::byteOffset(text, 1), 1u);
    EXPECT_EQ(utf8text::byteOffset(text, 2), 4u);
    EXPECT_EQ(utf8text::byteOffset(text, 3), 5u);
    EXPECT_EQ(utf8text::byteOffset(text, 4), text.size());
    EXPECT_EQ(utf8text::byteOffset(text, 99), text.size());

    EXPECT_EQ(utf8text::byteLength(text, 1, 2), 4u);   // 世 y
    EXPECT_EQ(utf8text::byteLength(text, 4, 10), 5u);  // cut at the end
    EXPECT_EQ(utf8text::byteLength(text, text.size(), 3), 0u);

    EXPECT_EQ(utf8text::prefix(text, 2), "x\xE4\xB8\x96");
    EXPECT_EQ(utf8text::prefix(text, 10), text);
}

TEST(Utf8Text, FitBytesNeverSplitsACharacter) {
    const std::string text =
        "ab\xE4\xB8\x96"
        "c";  // a b 世 c
    EXPECT_EQ(utf8text::fitBytes(text, 0), 0u);
    // The third character takes bytes 2 to 4, so limits of 3 and 4 both fall back to 2, and 5 is
    // the first to include it.
    EXPECT_EQ(utf8text::fitBytes(text, 3), 2u);  // 世 does not fit whole
    EXPECT_EQ(utf8text::fitBytes(text, 4), 2u);
    EXPECT_EQ(utf8text::fitBytes(text, 5), 5u);
    EXPECT_EQ(utf8text::fitBytes(text, 99), text.size());
}

TEST(Utf8Text, ReaderReportsTheOffsetAfterEachCodePoint) {
    utf8text::Reader reader(
        "\xE4\xB8\x96"
        "a");
    char32_t cp = 0;
    ASSERT_TRUE(reader.next(&cp));
    EXPECT_EQ(reader.offset(), 3u);
    ASSERT_TRUE(reader.next(&cp));
    EXPECT_EQ(cp, U'a');
    EXPECT_FALSE(reader.next(&cp));
    // The failed read adds a width of 0, so the offset stays at the end.
    EXPECT_EQ(reader.offset(), 4u);
}

TEST(Utf8Text, AppendsEncodingsThatDecodeBack) {
    std::string out;
    // One code point for each encoded length, from one to four bytes.
    for (char32_t cp : {U'a', char32_t(0xE9), char32_t(0x4E00), char32_t(0x29707)}) utf8text::appendCodePoint(out, cp);
    EXPECT_EQ(decodeAll(out), (std::vector<char32_t>{'a', 0xE9, 0x4E00, 0x29707}));

    std::string bad;
    utf8text::appendCodePoint(bad, 0xD800);
    utf8text::appendCodePoint(bad, 0x110000);
    // The surrogate and the first value above 0x10FFFF each become EF BF BD, the encoding of
    // U+FFFD.
    EXPECT_EQ(bad, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
