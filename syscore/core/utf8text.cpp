/*
 * Splits bytes into code points and encodes them again. widthAt alone decides how many bytes a
 * code point takes, and decoding, counting and the offset functions all advance by its answer, so
 * they agree on every boundary. Inside the text that width is at least 1 and never reaches past
 * the end, which lets the loops that walk a text finish and stay within it.
 */
#include "utf8text.h"

#include <utf8/unchecked.h>

#include <cstdint>
#include <iterator>

namespace utf8text {

namespace {

// Leading one bits of a byte: 0 for ASCII, 1 for a continuation byte,
// 2 to 8 for lead bytes.
int leadingOnes(unsigned char byte) {
    // 0xE4 is 11100100 in binary and gives 3. The limit of 8 ends the loop for 0xFF.
    int n = 0;
    while (n < 8 && (byte & (0x80u >> n)) != 0) ++n;
    return n;
}

bool isReplacementNeeded(char32_t cp) { return cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF); }

}  // namespace

size_t widthAt(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    int n = leadingOnes(static_cast<unsigned char>(text[pos]));
    // pos is below the size here, so the subtraction cannot wrap around, as adding n to a large
    // pos could.
    if (n < 2 || static_cast<size_t>(n) > text.size() - pos) return 1;
    return static_cast<size_t>(n);
}

size_t decodeAt(std::string_view text, size_t pos, char32_t* cp) {
    size_t width = widthAt(text, pos);
    if (width == 0) return 0;
    const char* at = text.data() + pos;
    if (width == 1) {
        *cp = static_cast<unsigned char>(*at);
    } else if (width <= 4) {
        // The usual lengths: utfcpp decodes them without checking the
        // following bytes, which is exactly the rule above.
        *cp = utf8::unchecked::next(at);
    } else {
        // The shifted mask keeps only the payload bits of the lead byte: 0x03 for a width of 5,
        // 0x01 for 6 and nothing for 7 or 8.
        uint32_t value = static_cast<unsigned char>(at[0]) & (0x7Fu >> width);
        for (size_t i = 1; i < width; ++i) value = (value << 6) | (static_cast<unsigned char>(at[i]) & 0x3Fu);
        *cp = value;
    }
    return width;
}

size_t countCodePoints(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += widthAt(text, pos)) ++count;
    return count;
}

size_t byteOffset(std::string_view text, size_t index) {
    size_t pos = 0;
    for (size_t i = 0; i < index && pos < text.size(); ++i) pos += widthAt(text, pos);
    return pos;
}

size_t byteLength(std::string_view text, size_t offset, size_t count) {
    size_t pos = offset;
    for (size_t i = 0; i < count && pos < text.size(); ++i) pos += widthAt(text, pos);
    return pos > offset ? pos - offset : 0;
}

std::string_view prefix(std::string_view text, size_t count) { return text.substr(0, byteOffset(text, count)); }

size_t fitBytes(std::string_view text, size_t maxBytes) {
    size_t kept = 0;
    while (kept < text.size()) {
        size_t width = widthAt(text, kept);
        if (kept + width > maxBytes) break;
        kept += width;
    }
    return kept;
}

void appendCodePoint(std::string& out, char32_t cp) {
    if (isReplacementNeeded(cp)) cp = 0xFFFD;
    utf8::unchecked::append(static_cast<uint32_t>(cp), std::back_inserter(out));
}

}  // namespace utf8text
