// A theme's config.json, its colours, and the page titles of menu types.
#include "menu_titles.h"
#include "theme_config.h"
#include "window_types.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The text puts alpha first, while the colour record lists it last: "#80FF0000" gives alpha 0x80,
// or 128, then red 255, green 0 and blue 0.
TEST(ParseFontColor, ReadsAlphaRedGreenBlue) {
    struct Case {
        const char* text;
        bool read;
        ThemeColour colour;
    };
    // Four different values, so a refused text that still wrote or swapped a channel would show.
    // In "#8zFFg0a0" the pairs read as 8, 255, 0 and 160.
    const ThemeColour untouched{1, 2, 3, 4};
    const Case cases[] = {
        {"#80FF0000", true, {255, 0, 0, 128}},
        {"#80ff00007f", true, {255, 0, 0, 128}},  // characters after the ninth are ignored
        {"#8zFFg0a0", true, {255, 0, 160, 8}},    // a pair reads up to its first non-digit
        {"#80FF000", false, untouched},           // seven digits
        {"80FF0000", false, untouched},           // no "#"
        {"x80FF00000", false, untouched},
        {nullptr, false, untouched},
    };
    for (const Case& c : cases) {
        // Set afresh for each case, or a colour read earlier could hide a write by a refused text.
        ThemeColour colour = untouched;
        EXPECT_EQ(parseFontColor(c.text, colour), c.read) << (c.text ? c.text : "null");
        EXPECT_EQ((std::vector<int>{colour.r, colour.g, colour.b, colour.a}),
                  (std::vector<int>{c.colour.r, c.colour.g, c.colour.b, c.colour.a}))
            << (c.text ? c.text : "null");
    }
}

// Mixes good values with ones to be ignored: a size given as a word, a colour given as a number
// and a colour that is too short.
TEST(ThemeConfig, ReadsTheKeysItFinds) {
    cJSON* json = cJSON_Parse(R"({"name":"Dark","font":"f.ttf","fontsize":{"nav_font1":30.7,"popup_font3":20,
        "menu_font1":"big"},"fontcolor":{"nav_color1":"#FF102030","shadow_color1":"#7F000000","stat_color1":5,
        "menu_color2":"#12"}})");
    ThemeConfig config;
    ASSERT_TRUE(readThemeConfig("/mnt/UDISK/Themes", "dark", json, config));
    // Freed before the checks, so the config must hold its own texts.
    cJSON_Delete(json);
    EXPECT_EQ(config.name, "Dark");
    EXPECT_EQ(config.folder, "/mnt/UDISK/Themes/dark/");
    EXPECT_EQ(config.font, std::optional<std::string>("f.ttf"));
    EXPECT_FALSE(config.fontascii.has_value());
    // Walks all the sizes, so a value stored under a wrong index fails as well. Index 0 is
    // "nav_font1", where 30.7 is cut to 30, and index 12 is "popup_font3".
    for (int i = 0; i < kThemeFontSizeCount; ++i) {
        std::optional<int> expected;
        if (i == 0) expected = 30;
        if (i == 12) expected = 20;
        EXPECT_EQ(config.sizes[i], expected) << kThemeFontSizeKeys[i];
    }
    // Only the two well-formed colours may be set: "nav_color1" at index 0 and "shadow_color1" at
    // index 15.
    for (int i = 0; i < kThemeColourCount; ++i) EXPECT_EQ(config.colours[i].has_value(), i == 0 || i == 15) << i;
    EXPECT_EQ(config.colours[0]->r, 0x10);
    EXPECT_EQ(config.colours[0]->a, 0xFF);
    EXPECT_EQ(config.colours[15]->a, 0x7F);
}

// A name that is absent and one that is a number are refused alike.
TEST(ThemeConfig, NoNameNoTheme) {
    for (const char* text : {R"({"font":"f.ttf"})", R"({"name":3})"}) {
        cJSON* json = cJSON_Parse(text);
        ThemeConfig config;
        EXPECT_FALSE(readThemeConfig("/t", "x", json, config)) << text;
        cJSON_Delete(json);
    }
}

// Names each text by its id, so the test sees which id a type takes.
const char* idText(int id) {
    // The map is static because the returned pointers must outlive the call. Adding to a std::map
    // does not move its other entries, so earlier pointers stay valid, and a repeated id gives the
    // same text.
    static std::map<int, std::string> texts;
    return texts.emplace(id, "#" + std::to_string(id)).first->second.c_str();
}

TEST(MenuTitles, TypesTakeTheirTextIds) {
    gMenuTitleText = idText;
    const std::map<int, int> ids = {{MENU_GAMES, 0},        {MENU_FAVORITE, 1}, {MENU_APPS, 2},   {MENU_FILE, 19},
                                    {MENU_ARCADE, 3},       {MENU_NEOGEO, 4},   {MENU_FC, 5},     {MENU_SFC, 6},
                                    {MENU_GB, 7},           {MENU_MD, 9},       {MENU_GBA, 8},    {MENU_MS, 11},
                                    {MENU_PCE, 13},         {MENU_PS, 12},      {MENU_OTHER, 14}, {MENU_GAME_INFO, 16},
                                    {MENU_DEVICE_INFO, 17}, {MENU_RECENT, 18},  {20, 20},         {MENU_BEST, 140}};
    // Runs past both ends of the known types, negatives included, so that a type missing from the
    // table must give null.
    for (int type = -2; type < 60; ++type) {
        auto id = ids.find(type);
        if (id == ids.end()) {
            EXPECT_EQ(getMenuTitle(type), nullptr) << type;
        } else {
            EXPECT_STREQ(getMenuTitle(type), idText(id->second)) << type;
        }
    }
    // Without the text function even a known type has no title. This also stops the global from
    // pointing at the test's function afterwards.
    gMenuTitleText = nullptr;
    EXPECT_EQ(getMenuTitle(MENU_MS), nullptr);
}

}  // namespace
