#include "pinyin.h"
#include "pinyin_table.h"

std::map<char32_t, std::string> gPinyinMap;

void InitPinYinMap() {
    gPinyinMap.clear();
    // The table ascends but for its last record: each record goes in at the
    // end without a search of the tree (the last one searches).
    for (const PinyinData& record : thePinyinData)
        gPinyinMap.insert_or_assign(gPinyinMap.end(), record.codepoint, record.pinyin);
}
