/*
 * Builds the list of themes, each a complete skin. loadThemeList picks the theme root and has the
 * catalogue loader call handleThemeItemList for the folders' config.json files; the handler lays
 * the values it reads over a copy of the built-in theme and appends the result.
 */
#include "theme_list.h"

#include "catalogue_loader.h"
#include "skin.h"
#include "theme_config.h"

#include <sys/stat.h>

#include <vector>

// The loops below index the arrays of ThemeConfig with the skin's counts, so the two must agree.
static_assert(kThemeFontSizeCount == THEME_FONT_COUNT && kThemeColourCount == THEME_COLOR_COUNT,
              "a theme's config.json names every font and colour slot of the skin");

void handleThemeItemList(void* list, const char* dir, const char* sub, cJSON* config) {
    ThemeConfig read;
    if (!readThemeConfig(dir, sub, config, read)) return;
    ThemeItem theme;
    // Fills every slot first, so whatever the config leaves out keeps its built-in value.
    init_def_skin(theme);
    theme.name = read.name;
    theme.folder = read.folder;
    if (read.font) theme.font = *read.font;
    if (read.fontascii) theme.fontascii = *read.fontascii;
    for (int i = 0; i < THEME_FONT_COUNT; ++i) {
        if (read.sizes[i]) theme.fontsize[i] = *read.sizes[i];
    }
    for (int i = 0; i < THEME_COLOR_COUNT; ++i) {
        if (const auto& colour = read.colours[i])
            theme.fontcolor[i] = SDL_Color{colour->r, colour->g, colour->b, colour->a};
    }
    static_cast<std::vector<ThemeItem>*>(list)->push_back(theme);
}

std::vector<ThemeItem> gThemeList;

void loadThemeList() {
    struct stat st;
    // The internal folder wins by merely existing: even when it is empty, the card's themes are
    // not looked at.
    const char* root =
        stat("/mnt/UDISK/Themes", &st) == 0 && S_ISDIR(st.st_mode) ? "/mnt/UDISK/Themes" : "/mnt/SDCARD/Themes";
    loadListFromDir(&gThemeList, root, kConfigFile, handleThemeItemList);
}
