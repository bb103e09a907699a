/*
 * Lists the themes as rows and switches the launcher to the one chosen. Row 0 stands for the
 * built-in theme and row n for mThemes[n - 1], in the constructor and in select() alike. The tick
 * is set when the rows are built and not moved afterwards, as a choice closes the page.
 */
#include "theme_page.h"

#include "cache.h"
#include "langutil.h"
#include "page_background.h"
#include "settings_save.h"
#include "text_ids.h"
#include "theme_path.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <SDL2/SDL_mixer.h>

#include <cstring>

// Only as many characters as path has are compared: "../" matches "../res/", while "../res/x/"
// fails where the folder's text ends. An empty path matches as well.
bool isBuiltInThemePath(const char* path) { return path && strncmp(kBuiltInThemeFolder, path, strlen(path)) == 0; }

namespace {

bool isCurrentTheme(const ThemeItem& theme) { return gThemePath && theme.folder == gThemePath; }

}  // namespace

ThemeMenu::ThemeMenu(std::vector<ThemeItem>& themes, KeyShmInfo* shm)
    : mThemes(themes), mShm(shm), mTick(LoadZorvikSurface(gThemePath, "skin/tick-focused.png")) {
    appendRow(new SettingItem(mSelBG, mNormalBG, -1, getLangStr(STRING_DEFAULT), nullptr,
                              isBuiltInThemePath(gThemePath) ? mTick : nullptr));
    for (const ThemeItem& theme : mThemes)
        appendRow(new SettingItem(mSelBG, mNormalBG, -1, theme.name.c_str(), nullptr,
                                  isCurrentTheme(theme) ? mTick : nullptr));
}

// The rows borrow the tick: they go first.
ThemeMenu::~ThemeMenu() {
    freeListItem();
    delete mTick;
}

int ThemeMenu::select() {
    const int position = mCurrentPos;
    if (position < 0 || position > static_cast<int>(mThemes.size())) return -1;
    if (position == 0) {
        if (!isBuiltInThemePath(gThemePath)) apply(gDefaultTheme);
    } else if (!isCurrentTheme(mThemes[position - 1])) {
        apply(mThemes[position - 1]);
    }
    return EVENT_CLOSE_WINDOW;
}

void ThemeMenu::apply(ThemeItem& theme) {
    tprintf("theme %s\n", theme.folder.c_str());
    // The path changes before the caches are emptied, so pictures loaded again come from the new
    // folder. The save comes last, with the new path in place.
    replaceThemePath(theme.folder.c_str());
    gIconCache.clear();
    forgetPageBackgrounds();
    change_lang_font(theme);
    uninit_skin();
    init_skin(theme);
    if (gBGMMusic) Mix_PlayMusic(gBGMMusic, -1);
    saveSettingsOnClose(mShm);
}
