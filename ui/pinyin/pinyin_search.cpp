#include "pinyin.h"
#include "utf8text.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

char initialOf(char32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    auto entry = gPinyinMap.find(cp);
    if (entry == gPinyinMap.end() || entry->second.empty()) return ' ';
    return entry->second[0];
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// First ASCII-case-insensitive occurrence of needle in haystack, as an
// index; npos when there is none. An empty needle matches at 0.
size_t findIgnoringCase(std::string_view haystack, std::string_view needle) {
    if (needle.size() > haystack.size()) return std::string_view::npos;
    for (size_t start = 0; start + needle.size() <= haystack.size(); ++start) {
        size_t i = 0;
        while (i < needle.size() && asciiLower(haystack[start + i]) == asciiLower(needle[i])) ++i;
        if (i == needle.size()) return start;
    }
    return std::string_view::npos;
}

}  // namespace

char* GetPinyinInitials2(const char* text) {
    if (text == nullptr) return nullptr;
    std::string_view view(text);
    size_t count = utf8text::countCodePoints(view);
    char* initials = static_cast<char*>(std::calloc(count + 1, 1));
    if (initials == nullptr) return nullptr;
    utf8text::Reader reader(view);
    char32_t cp;
    for (size_t i = 0; reader.next(&cp); ++i) initials[i] = initialOf(cp);
    return initials;
}

int PinyinStrstr(const char* text, const char* pinyin, const char* search, const char** hit, int* hitLen) {
    if (text == nullptr || pinyin == nullptr || search == nullptr || hit == nullptr || hitLen == nullptr) return -1;
    std::string_view view(text);
    std::string_view needle(search);
    size_t index = findIgnoringCase(pinyin, needle);
    // The index counts code points but is held against the byte length, so
    // a match past the end of a cut multi-byte label still places an empty
    // hit at its end.
    if (index == std::string_view::npos || index >= view.size()) return -1;
    size_t offset = utf8text::byteOffset(view, index);
    *hit = text + offset;
    *hitLen = static_cast<int>(utf8text::byteLength(view, offset, needle.size()));
    return 0;
}
