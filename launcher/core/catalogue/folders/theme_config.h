// A theme folder's config.json: what it changes of the built-in theme.
// Without SDL; the launcher applies it to a ThemeItem (theme_list.h).
//
// Keys (localised lookup): "name" (string, required), "font" and
// "fontascii" (strings), "fontsize" (object of 13 numbers) and "fontcolor"
// (object of 16 "#AARRGGBB" strings), under the keys below in the theme's
// slot order.
#pragma once

#include <cjson/cJSON.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

constexpr int kThemeFontSizeCount = 13;
constexpr int kThemeColourCount = 16;

extern const char* const kThemeFontSizeKeys[kThemeFontSizeCount];
extern const char* const kThemeColourKeys[kThemeColourCount];

// The byte order of SDL_Color.
struct ThemeColour {
    uint8_t r, g, b, a;
};

struct ThemeConfig {
    std::string name;
    std::string folder;  // root "/" entry "/"
    std::optional<std::string> font;
    std::optional<std::string> fontascii;
    std::array<std::optional<int>, kThemeFontSizeCount> sizes;
    std::array<std::optional<ThemeColour>, kThemeColourCount> colours;
};

// Fills config from the theme folder root/entryName; false (nothing to
// read) without a string "name".
bool readThemeConfig(const char* root, const char* entryName, const cJSON* json, ThemeConfig& config);

// "#AARRGGBB": true with the colour read; false, colour untouched, for a
// null text or one that is not "#" and at least eight more characters. A
// pair that is no hexadecimal number gives the value of its leading digits.
bool parseFontColor(const char* text, ThemeColour& colour);
