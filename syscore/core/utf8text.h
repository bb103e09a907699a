// The one UTF-8 reader of the system. Everything that turns bytes into
// code points (pinyin initials, the search highlight, label truncation,
// text splitting) goes through these functions, so they all count the
// same characters in the same text.
//
// Malformed input never fails. The rules, applied at every position:
//  - a byte below 0x80 is one code point of that value;
//  - a lead byte with n leading one bits (n >= 2) starts a sequence of
//    n bytes when at least n bytes remain from it; the value is the lead
//    byte's payload bits followed by the low 6 bits of each following
//    byte (the following bytes are not checked, so "\xE4AB" is one
//    three-byte code point);
//  - any other byte (a continuation byte on its own, or a lead byte whose
//    sequence would run past the end) is one code point whose value is
//    the byte itself.
// Sequences longer than 4 bytes keep the low 32 bits of their value.
//
// Texts are taken as std::string_view: the byte length is explicit, and a
// NUL byte inside the view is an ordinary code point 0.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace utf8text {

// Bytes taken by the code point that starts at byte `pos` (1 to 8);
// 0 when pos is at or past the end.
size_t widthAt(std::string_view text, size_t pos);

// Decodes the code point at byte `pos` into *cp and returns its width in
// bytes; returns 0 and leaves *cp alone when pos is at or past the end.
size_t decodeAt(std::string_view text, size_t pos, char32_t* cp);

// Number of code points in text.
size_t countCodePoints(std::string_view text);

// Byte offset of code point number `index` (from 0); text.size() when the
// text has no more than `index` code points.
size_t byteOffset(std::string_view text, size_t index);

// Bytes taken by the next `count` code points starting at byte `offset`,
// cut at the end of the text (0 when offset is at or past the end).
size_t byteLength(std::string_view text, size_t offset, size_t count);

// The first `count` code points of text (all of it when it is shorter).
std::string_view prefix(std::string_view text, size_t count);

// Bytes of the longest start of text made of whole code points that fits
// in maxBytes: where a text is cut to a byte limit without splitting a
// character.
size_t fitBytes(std::string_view text, size_t maxBytes);

// Appends the UTF-8 form of cp (1 to 4 bytes; values above 0x10FFFF and
// surrogates are written as U+FFFD).
void appendCodePoint(std::string& out, char32_t cp);

// Walks a text one code point at a time:
//   utf8text::Reader r(text); char32_t cp;
//   while (r.next(&cp)) { ... r.offset() is the byte after cp ... }
class Reader {
public:
    explicit Reader(std::string_view text) : mText(text) {}
    // Decodes the next code point; false at the end of the text.
    bool next(char32_t* cp) {
        size_t width = decodeAt(mText, mOffset, cp);
        mOffset += width;
        return width != 0;
    }
    // Byte offset of the next code point to be read.
    size_t offset() const { return mOffset; }

private:
    std::string_view mText;
    size_t mOffset = 0;
};

}  // namespace utf8text
