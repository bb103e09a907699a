// Feature switches of the console model, the current language and the
// font that covers it.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// File name (not a path) of the font for the current language:
// "regular.ttf" or "full.ttf"; follows the language on init_lang_font().
extern const char* FONT_PATH;

// Reads "/mnt/SDCARD/features.json", or the built-in
// "/usr/zorvik/features.json" when the card's file is missing or is no
// regular file.
void loadSystemFunction(void);
int isBluetoothEanbled(void);
int isSuspendEnabled(void);
int isBatteryTempEnabled(void);

// Remembers the language file name ("en.lang", ...) and puts the matching
// LANG for the languages that have one.
void setSystemLanguage(const char* desc);
// The language file name, "en.lang" while none is set; valid until the
// next setSystemLanguage.
const char* getSystemLanguage(void);
void init_lang_font(void);

#ifdef __cplusplus
}
#endif
