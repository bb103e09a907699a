#include "pinyin.h"
#include "pinyin_table.h"

std::map<char32_t, std::string> gPinyinMap;

void InitPinYinMap() {
    gPinyinMap.clear();
    for (const PinyinData& record : thePinyinData) gPinyinMap[record.codepoint] = record.pinyin;
}
