/*
 * Serves the player's texts through one shared LangTable, which initLang fills from the built-in
 * strings and the language folder and getLangStr then reads.
 */
#include "player_texts.h"

#include "lang_table.h"

namespace player {

// A string's position is its PlayerString id and its key in the language files, so both lists must
// change together. Too few strings would leave null pointers at the end.
const char* const gDefaultStrs[STRING_MAX] = {
    "OPEN",
    "BACK",
    "MENU",
    "MediaPlayer",
    "Loading",
    "No Files",
    "Reading Files",
    "Setting",
    "Aspect Ratio",
    "Default",
    "4:3",
    "16:9",
    "No Rotation",
    "Degrees",
    "Rotation",
    "16x FastForward",
    "8X FastForward",
    "4X FastForward",
    "2X FastForward",
    "Default",
    "2X FastBackward",
    "4X FastBackward",
    "8X FastBackward",
    "16X FastBackward",
    "OK",
    "Cancel",
    "Quit MediaPlayer?",
    "Quit",
    "AudioTrack",
};

const char* const kLangFolder = "./lang";

namespace {

// Built at the first call and kept for the whole process.
LangTable& playerTable() {
    // The short files hold every key; the folder is nobody else's to write.
    static LangTable table({kLangFolder, gDefaultStrs, STRING_MAX, 0, 0755});
    return table;
}

}  // namespace

void initLang() { playerTable().init(); }

const char* getLangStr(int index) { return playerTable().text(index); }

}  // namespace player
