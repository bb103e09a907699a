/*
 * Copies the constant seeds, in their order, into std::string records during static initialisation
 * and exposes the array by reference.
 */
#include "pinyin_table.h"

namespace {

struct PinyinTable {
    PinyinData records[kPinyinRecordCount];

    PinyinTable() {
        for (size_t i = 0; i < kPinyinRecordCount; ++i) {
            records[i].codepoint = kPinyinSeeds[i].codepoint;
            records[i].pinyin = kPinyinSeeds[i].pinyin;
        }
    }
};

const PinyinTable sPinyinTable;

}  // namespace

const PinyinData (&thePinyinData)[kPinyinRecordCount] = sPinyinTable.records;
