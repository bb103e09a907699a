// Checks the generated pinyin table against what the launcher relies on
// (size, blocks, syllable form and vocabulary, fixed rows, absences) and
// reports, without failing, how its tone and first-letter counts compare
// with the figures the table was designed around.
#include "pinyin_table.h"

#include "devsim.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Adjacent string literals are joined at compile time, so ZORVIK_SOURCE_DIR has to be a quoted
// string.
const std::string kSourceDir = ZORVIK_SOURCE_DIR "/ui/pinyin";

// A file that cannot be opened gives an empty string, not an error; vocabulary() then finds no
// list and returns an empty set.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The syllable vocabulary lives once, in the generator; read it from there.
std::set<std::string> vocabulary() {
    std::string script = readFile(kSourceDir + "/gen_pinyin_table.py");
    // The list is cut out by its text alone: from the opening assignment to the first line that
    // begins with a closing bracket. Changing that layout in the script breaks the lookup even if
    // the syllables stay the same.
    size_t begin = script.find("VOCABULARY = [");
    size_t end = script.find("\n]", begin);
    std::set<std::string> syllables;
    if (begin == std::string::npos || end == std::string::npos) return syllables;
    // Items look like "chuang:1234": a toneless form and its tone digits.
    std::istringstream words(script.substr(begin, end - begin));
    std::string word;
    // Splitting at white space also yields the variable name, the equals sign and the bracket;
    // having no colon, they are skipped below.
    while (words >> word) {
        // Only the first item of a quoted string carries the opening quote, and it would otherwise
        // become part of the syllable.
        if (word[0] == '"') word.erase(0, 1);
        size_t colon = word.find(':');
        if (colon == std::string::npos || colon == 0) continue;
        std::string form = word.substr(0, colon);
        // Stops at the first character that is not a tone digit, which drops a closing quote or
        // comma. "chuang:1234" adds chuang1, chuang2, chuang3 and chuang4.
        for (size_t i = colon + 1; i < word.size() && word[i] >= '1' && word[i] <= '5'; ++i)
            syllables.insert(form + word[i]);
    }
    return syllables;
}

// One to six lowercase letters, the first not i, u or v, then a tone 1-5.
bool hasSyllableForm(const std::string& s) {
    // The size is tested first because back() needs a non-empty string. The limits count the tone
    // digit, so "n3" is the shortest form and six letters with a tone the longest.
    if (s.size() < 2 || s.size() > 7 || s.back() < '1' || s.back() > '5') return false;
    for (size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] < 'a' || s[i] > 'z') return false;
    return s[0] != 'i' && s[0] != 'u' && s[0] != 'v';
}

// u-umlaut is v in lv, lve and nv, but u in nue and after j, q, x and y.
bool spellsUmlautRight(const std::string& s) {
    // rfind with position 0 is a prefix test. "lve4" and "nue4" pass, while "lue4", "nve4" and
    // "qv4" are refused.
    if (s.rfind("nve", 0) == 0 || s.rfind("lue", 0) == 0) return false;
    return !(s.size() > 1 && s[1] == 'v' && std::string("jqxy").find(s[0]) != std::string::npos);
}

TEST(PinyinTableCheck, HasEveryCodePointOnceInTheStatedOrder) {
    // A set keeps one copy of each code point, so a duplicate would leave it smaller than the
    // record count.
    std::set<char32_t> seen;
    for (const auto& r : thePinyinData) seen.insert(r.codepoint);
    EXPECT_EQ(seen.size(), kPinyinRecordCount);
    // The loop ends before the last record, since U+55EF stands there out of order and would fail
    // the comparison.
    for (size_t i = 1; i + 1 < kPinyinRecordCount; ++i)
        ASSERT_LT(thePinyinData[i - 1].codepoint, thePinyinData[i].codepoint) << "record " << i;
    EXPECT_EQ(thePinyinData[0].codepoint, 0x3400u);
    EXPECT_EQ(thePinyinData[kPinyinRecordCount - 2].codepoint, 0x29707u);
    EXPECT_EQ(thePinyinData[kPinyinRecordCount - 1].codepoint, 0x55EFu);
}

// Each record falls into one block, and the expected counts add up to the whole table: 5058 +
// 20253 + 22 compatibility + 27 extension B = 25360. The two small blocks are compared code point
// by code point, so swapping one character for another fails even when the count stays the same.
TEST(PinyinTableCheck, CoversExactlyTheStatedBlocks) {
    const std::set<char32_t> compatibility = {0xF90E, 0xFA0C, 0xFA0D, 0xFA10, 0xFA12, 0xFA15, 0xFA16, 0xFA17,
                                              0xFA18, 0xFA19, 0xFA1A, 0xFA1B, 0xFA1C, 0xFA1D, 0xFA1E, 0xFA22,
                                              0xFA25, 0xFA26, 0xFA2A, 0xFA2B, 0xFA2C, 0xFA2D};
    const std::set<char32_t> extB = {0x20094, 0x200A2, 0x200A4, 0x20509, 0x205A5, 0x2070E, 0x20B74, 0x20CBF, 0x20F3B,
                                     0x21014, 0x215D7, 0x21FFA, 0x2298F, 0x22B46, 0x22CB7, 0x22DA3, 0x233B4, 0x241FE,
                                     0x24364, 0x243F2, 0x25725, 0x26102, 0x2690E, 0x2696F, 0x27D73, 0x27F2E, 0x29707};
    size_t extA = 0, unified = 0;
    // Code points above U+9FA5 are gathered apart from the main range so that the test can demand
    // exactly one, U+9FC3; it still counts towards the 20253.
    std::set<char32_t> compatSeen, extBSeen, unifiedHigh;
    for (const auto& r : thePinyinData) {
        char32_t cp = r.codepoint;
        if (cp >= 0x3400 && cp <= 0x4DB5)
            ++extA;
        else if (cp >= 0x4E00 && cp <= 0x9FA5)
            ++unified;
        else if (cp > 0x9FA5 && cp <= 0x9FFF)
            unifiedHigh.insert(cp);
        else if (cp >= 0xF900 && cp <= 0xFAFF)
            compatSeen.insert(cp);
        else if (cp >= 0x20000 && cp <= 0x2A6DF)
            extBSeen.insert(cp);
        else
            ADD_FAILURE() << "code point outside the blocks: " << std::hex << cp;
    }
    EXPECT_EQ(extA, 5058u);
    EXPECT_EQ(unified + unifiedHigh.size(), 20253u);
    EXPECT_EQ(unifiedHigh, std::set<char32_t>{0x9FC3});
    EXPECT_EQ(compatSeen, compatibility);
    EXPECT_EQ(extBSeen, extB);
}

TEST(PinyinTableCheck, SyllablesHaveTheTableFormAndVocabulary) {
    const std::set<std::string> allowed = vocabulary();
    // Checked before the loop, so that an unreadable generator gives one clear failure instead of
    // one for each record.
    ASSERT_EQ(allowed.size(), 1332u) << "vocabulary not found in the generator";
    for (size_t i = 0; i < kPinyinRecordCount; ++i) {
        const std::string& s = thePinyinData[i].pinyin;
        EXPECT_TRUE(hasSyllableForm(s)) << "record " << i << ": " << s;
        EXPECT_TRUE(spellsUmlautRight(s)) << "record " << i << ": " << s;
        EXPECT_EQ(allowed.count(s), 1u) << "record " << i << ": " << s;
    }
}

// A row pinned by its index in the table as well as by its code point, so an inserted or dropped
// record shows up as a shift.
struct FixedRow {
    size_t position;
    char32_t codepoint;
    const char* pinyin;
};

TEST(PinyinTableCheck, HoldsTheFixedRowsAndAbsences) {
    // The rows include both sides of the block borders, such as 5057 and 5058 or 25331 and 25332,
    // and rare forms such as the vowelless "n3" and "ng4".
    const std::vector<FixedRow> rows = {
        {0, 0x3400, "qiu1"},       {1, 0x3401, "tian3"},     {2, 0x3404, "kua4"},       {26, 0x343B, "n3"},
        {255, 0x3576, "ng4"},      {5057, 0x4DB5, "chi2"},   {5058, 0x4E00, "yi1"},     {5176, 0x4E86, "le5"},
        {7886, 0x5973, "nv3"},     {14785, 0x7565, "lve4"},  {15067, 0x7684, "de5"},    {18975, 0x8650, "nue4"},
        {19473, 0x884C, "xing2"},  {21367, 0x8FD8, "huan2"}, {21651, 0x90FD, "du1"},    {21857, 0x91CD, "zhong4"},
        {22775, 0x957F, "chang2"}, {25308, 0x9FA5, "yu4"},   {25309, 0x9FC3, "shan3"},  {25310, 0xF90E, "la4"},
        {25331, 0xFA2D, "he4"},    {25332, 0x20094, "zi3"},  {25358, 0x29707, "juan3"}, {25359, 0x55EF, "en1"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(thePinyinData[row.position].codepoint, row.codepoint) << "record " << row.position;
        EXPECT_EQ(thePinyinData[row.position].pinyin, row.pinyin) << "record " << row.position;
    }
    // U+55EF would sort between these two neighbours; finding them adjacent shows it is held only
    // at the end.
    EXPECT_EQ(thePinyinData[7025].codepoint, 0x55EEu);
    EXPECT_EQ(thePinyinData[7026].codepoint, 0x55F0u);

    // Lookup by code point serves the checks that do not depend on a position.
    std::map<char32_t, std::string> byCodePoint;
    for (const auto& r : thePinyinData) byCodePoint[r.codepoint] = r.pinyin;
    EXPECT_EQ(byCodePoint.at(0x7669), "lai4");
    // Among these are the first code points past the two large ranges, U+4DB6 and U+9FA6, and
    // characters that are not ideographs: the ideographic space, a hiragana letter and a
    // full-width A.
    for (char32_t absent : {0x3402, 0x3403, 0x4DB6, 0x4DBF, 0x5CE0, 0x8FBC, 0x9FA6, 0x3000, 0x3042, 0xFF21})
        EXPECT_EQ(byCodePoint.count(absent), 0u) << std::hex << absent;
    // With the map's readers in mind: no empty syllable, so covered
    // characters always give a letter.
    for (const auto& r : thePinyinData) ASSERT_FALSE(r.pinyin.empty());
}

// Prints one line for each key in designed; a key that only the table has is not listed. A
// positive difference means the table holds more than the design figure.
void report(const char* title, const std::map<char, int>& designed, const std::map<char, int>& actual) {
    std::printf("%s\n  %-4s %8s %8s %8s\n", title, "key", "table", "designed", "diff");
    for (const auto& [key, want] : designed) {
        // Both maps are const, so a missing key is tested with count and shown as 0.
        int have = actual.count(key) ? actual.at(key) : 0;
        std::printf("  %-4c %8d %8d %+8d\n", key, have, want, have - want);
        ::testing::Test::RecordProperty(std::string(title) + "_" + key, have);
    }
}

// Figures only: the readings are the characters' own, so these counts may
// differ from the design figures and must not fail the build.
TEST(PinyinTableCheck, ReportsToneAndFirstLetterFigures) {
    std::map<char, int> tones, letters;
    std::set<std::string> syllables, forms;
    for (const auto& r : thePinyinData) {
        // Operator [] starts a new key at 0. back() and front() rely on each syllable being
        // non-empty.
        ++tones[r.pinyin.back()];
        ++letters[r.pinyin.front()];
        syllables.insert(r.pinyin);
        // Without its last character, the tone, "zhong4" counts as the form "zhong".
        forms.insert(r.pinyin.substr(0, r.pinyin.size() - 1));
    }
    // The design figures for tones, like those for first letters below, add up to 25360, so a
    // surplus under one key is matched by a shortfall elsewhere.
    report("tone", {{'1', 4814}, {'2', 7421}, {'3', 4397}, {'4', 8695}, {'5', 33}}, tones);
    report("first_letter",
           {{'a', 259},  {'b', 1091}, {'c', 1708}, {'d', 1174}, {'e', 229},  {'f', 744},  {'g', 974}, {'h', 1354},
            {'j', 1939}, {'k', 618},  {'l', 1986}, {'m', 1037}, {'n', 635},  {'o', 40},   {'p', 708}, {'q', 1208},
            {'r', 397},  {'s', 1522}, {'t', 1112}, {'w', 721},  {'x', 1601}, {'y', 2361}, {'z', 1942}},
           letters);
    std::printf("distinct syllables %zu (designed 1332), toneless forms %zu (designed 403)\n", syllables.size(),
                forms.size());
}

// The committed table must be exactly what the generator writes.
TEST(PinyinTableCheck, GeneratorReproducesTheCommittedTable) {
    // Without a readable copy of this file the test is skipped, so a machine lacking the package
    // does not report a failure.
    if (access("/usr/share/unicode/Unihan_Readings.txt.bz2", R_OK) != 0)
        GTEST_SKIP() << "unicode-data is not installed";
    // A non-zero status fails the test, and the script's error output is shown as the reason.
    devsim::RunResult run = devsim::runProgram({"python3", kSourceDir + "/gen_pinyin_table.py", "--check"});
    EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
