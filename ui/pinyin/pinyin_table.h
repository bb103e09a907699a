// The pinyin table: one toned syllable for each of 25,360 CJK code points.
// Private to the pinyin module (and its tests); the rest of the program
// reads the readings through gPinyinMap (pinyin.h).
#pragma once

#include <cstddef>
#include <string>

constexpr size_t kPinyinRecordCount = 25360;

// The generated constants the table is built from (pinyin_table_data.cpp,
// written by gen_pinyin_table.py). Constant-initialised, so they are ready
// before any constructor runs.
struct PinyinSeed {
    char32_t codepoint;
    const char* pinyin;
};
extern const PinyinSeed kPinyinSeeds[kPinyinRecordCount];

// One record: a code point and its syllable, lowercase letters followed by
// a tone digit 1-5 (5 = neutral), e.g. "qiu1".
struct PinyinData {
    char32_t codepoint;
    std::string pinyin;
};

// Built before main from kPinyinSeeds, in the same order: ascending code
// points from U+3400 to U+29707, then U+55EF last. Never changes.
extern const PinyinData (&thePinyinData)[kPinyinRecordCount];
