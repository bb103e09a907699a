// The video player's own table of 29 texts and its language files under
// "./lang". Its names are the player's alone: they live in their own
// namespace, apart from the toolkit's text ids (text_ids.h), which a file
// of the player never includes beside this one.
#pragma once

namespace player {

enum PlayerString {
    STRING_OPEN = 0,
    STRING_BACK = 1,
    STRING_MENU = 2,
    STRING_MEDIAPLAYER = 3,
    STRING_LOADING_SMALL = 4,
    STRING_NO_FILES = 5,
    STRING_READING_FILES = 6,
    STRING_SETTING = 7,
    STRING_ASPECT_RATIO = 8,
    STRING_RATIO_DEFAULT = 9,
    STRING_RATIO_4_3 = 10,
    STRING_RATIO_16_9 = 11,
    STRING_NO_ROTATION = 12,
    STRING_DEREE = 13,
    STRING_ROTATION = 14,
    STRING_SPEED_FF_16X = 15,
    STRING_SPEED_FF_8X = 16,
    STRING_SPEED_FF_4X = 17,
    STRING_SPEED_FF_2X = 18,
    STRING_SPEED_DEFAULT = 19,
    STRING_SPEED_BF_2X = 20,
    STRING_SPEED_BF_4X = 21,
    STRING_SPEED_BF_8X = 22,
    STRING_SPEED_BF_16X = 23,
    STRING_OK = 24,
    STRING_CANCEL = 25,
    STRING_QUIT_PROMPT = 26,
    STRING_QUIT = 27,
    STRING_AUDIOTRACK = 28,
    STRING_MAX = 29
};

// The built-in English texts by id.
extern const char* const gDefaultStrs[STRING_MAX];
// The language folder, relative to the working folder.
extern const char* const kLangFolder;

// Builds the tables: "./lang" made (mode 0755) when missing, en.lang written
// from the built-in texts when missing, every complete language file read,
// and each language's short file (all 29 keys) written when missing.
void initLang();
// The text of id in the system language; "" for a negative id, "wrongbeef"
// above 28, English where the language has no table.
const char* getLangStr(int index);

}  // namespace player
