/*
 * Turns a theme's parsed JSON into a ThemeConfig whose optional slots are set where the file gives
 * a usable value. readThemeConfig walks the two key tables by index, so position i in a table is
 * slot i of the matching array, and reordering a table moves values to other slots. Colour strings
 * pass through parseFontColor and its hex helpers. The config is not reset first, so a slot the
 * file leaves out keeps what the caller had in it.
 */
#include "theme_config.h"

#include "config_values.h"

#include <cstring>

const char* const kThemeFontSizeKeys[kThemeFontSizeCount] = {
    "nav_font1",     "nav_font2",  "content_font1", "content_font2", "content_font3", "content_font4", "content_font5",
    "content_font6", "stat_font1", "menu_font1",    "popup_font1",   "popup_font2",   "popup_font3"};

const char* const kThemeColourKeys[kThemeColourCount] = {
    "nav_color1",     "nav_color2",   "nav_color3",       "content_color1", "content_color2", "content_color3",
    "content_color4", "stat_color1",  "stat_color2",      "menu_color1",    "menu_color2",    "popup_color1",
    "popup_color2",   "popup_color3", "highlight_color1", "shadow_color1"};

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two digits read up to the first character that is none.
uint8_t hexPair(const char* pair) {
    int high = hexDigit(pair[0]);
    if (high < 0) return 0;
    int low = hexDigit(pair[1]);
    // A lone first digit counts by itself: "7g" gives 7, not 0x70, while "g7" gives 0.
    return static_cast<uint8_t>(low < 0 ? high : high * 16 + low);
}

}  // namespace

bool parseFontColor(const char* text, ThemeColour& colour) {
    // The length check keeps the reads up to text[8] inside the string; characters after that are
    // ignored. Alpha comes first: "#80FF0000" gives a 128, r 255, g 0, b 0.
    if (!text || text[0] != '#' || strlen(text) <= 8) return false;
    colour.a = hexPair(text + 1);
    colour.r = hexPair(text + 3);
    colour.g = hexPair(text + 5);
    colour.b = hexPair(text + 7);
    return true;
}

bool readThemeConfig(const char* root, const char* entryName, const cJSON* json, ThemeConfig& config) {
    const char* name = config_values::text(json, "name");
    // Returns before the first write, so config is untouched without a name.
    if (!name) return false;
    config.name = name;
    config.folder = std::string(root) + "/" + entryName + "/";
    if (const char* font = config_values::text(json, "font")) config.font = font;
    if (const char* fontascii = config_values::text(json, "fontascii")) config.fontascii = fontascii;
    const cJSON* sizes = cJSON_GetObjectItem(json, "fontsize");
    for (int i = 0; i < kThemeFontSizeCount; ++i) {
        // Has no value until integer() reports success, and is read only then.
        int size;
        if (config_values::integer(sizes, kThemeFontSizeKeys[i], &size)) config.sizes[i] = size;
    }
    const cJSON* colours = cJSON_GetObjectItem(json, "fontcolor");
    for (int i = 0; i < kThemeColourCount; ++i) {
        ThemeColour colour{};
        if (parseFontColor(config_values::text(colours, kThemeColourKeys[i]), colour)) config.colours[i] = colour;
    }
    return true;
}
