// Pinyin initials and pinyin search: how Latin letters typed on the
// on-screen keyboard find Chinese titles.
//
// The initials of a text hold one byte per code point of the text (as
// utf8text reads it): the byte itself for ASCII, the first letter of the
// character's pinyin for a character in gPinyinMap, a space otherwise. So
// the byte offset of a match in the initials is a code point index in the
// text.
#pragma once

#include <map>
#include <string>

// Code point -> toned syllable ("qiu1"). Empty until InitPinYinMap; filled
// once on the main thread before any reader thread starts, then only read.
extern std::map<char32_t, std::string> gPinyinMap;

// Empties gPinyinMap and fills it from the pinyin table (25,360 entries).
void InitPinYinMap();

// The initials of a NUL-terminated UTF-8 text, in a buffer from malloc that
// the caller frees. Null only for a null text or when malloc fails.
char* GetPinyinInitials2(const char* text);

// Finds search (ASCII, any case) in pinyin, the initials of text or any
// string laid out one byte per code point of text. On a match returns 0
// with *hit at the first byte of the matching characters in text and
// *hitLen their length in bytes (cut at the end of text; 0 when the match
// lies past the text's last character). Returns -1 when search is not
// found, when the match index is not below strlen(text), or when an
// argument is null.
int PinyinStrstr(const char* text, const char* pinyin, const char* search, const char** hit, int* hitLen);
