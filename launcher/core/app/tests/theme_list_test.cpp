// Theme folders read into the theme list over the built-in theme.
#include "theme_list.h"
#include "catalogue_loader.h"
#include "devsim.h"
#include "skin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(ThemeList, EachNamedFolderOverTheBuiltInTheme) {
    devsim::removePath("/mnt/UDISK/Themes");
    devsim::writeFile("/mnt/UDISK/Themes/dark/config.json",
                      R"({"name":"Dark","font":"dark.ttf","fontsize":{"content_font3":50},
                          "fontcolor":{"highlight_color1":"#FF0A0B0C","nav_color2":"red"}})");
    devsim::writeFile("/mnt/UDISK/Themes/copy/config.json", R"({"name":"Dark"})");
    // Without a "name" the handler appends nothing, so three folders give two themes.
    devsim::writeFile("/mnt/UDISK/Themes/nameless/config.json", R"({"font":"x.ttf"})");
    std::vector<ThemeItem> themes;
    loadListFromDir(&themes, "/mnt/UDISK/Themes", kConfigFile, handleThemeItemList);
    ASSERT_EQ(themes.size(), 2u);
    // Directory order is not fixed, so the themes are sorted by folder: "copy/" comes to index 0
    // and "dark/" to index 1.
    std::sort(themes.begin(), themes.end(), [](const ThemeItem& a, const ThemeItem& b) { return a.folder < b.folder; });
    ThemeItem builtIn;
    init_def_skin(builtIn);
    const ThemeItem& dark = themes[1];
    EXPECT_EQ(dark.name, "Dark");
    EXPECT_EQ(dark.folder, "/mnt/UDISK/Themes/dark/");
    EXPECT_EQ(dark.font, "dark.ttf");
    EXPECT_EQ(dark.fontascii, builtIn.fontascii);
    // "content_font3" is size slot 4; the other slots must still hold the built-in sizes.
    for (int i = 0; i < THEME_FONT_COUNT; ++i) EXPECT_EQ(dark.fontsize[i], i == 4 ? 50 : builtIn.fontsize[i]) << i;
    for (int i = 0; i < THEME_COLOR_COUNT; ++i) {
        // "highlight_color1" is colour slot 14. Its text has alpha first: "#FF0A0B0C" gives alpha
        // FF, red 0A, green 0B, blue 0C. The value "red" of "nav_color2" is not in that form, so
        // its slot is expected to keep the built-in colour like the rest.
        SDL_Color want = i == 14 ? SDL_Color{0x0A, 0x0B, 0x0C, 0xFF} : builtIn.fontcolor[i];
        EXPECT_EQ(
            (std::vector<int>{dark.fontcolor[i].r, dark.fontcolor[i].g, dark.fontcolor[i].b, dark.fontcolor[i].a}),
            (std::vector<int>{want.r, want.g, want.b, want.a}))
            << i;
    }
    EXPECT_EQ(themes[0].name, "Dark");  // a second folder of the same name is a second theme
    EXPECT_EQ(themes[0].font, builtIn.font);
}

}  // namespace
