/*
 * Fills the page from its own list of languages and applies the one under the cursor. Rows are
 * added in list order, so the cursor position is also the index into that list.
 */
#include "language_page.h"

#include "lang.h"
#include "theme_path.h"
#include "zorvik_event.h"

namespace {

// A code the loop ignores: nothing was chosen.
constexpr int kNothingChosen = EVENT_IME_TEXT_CHANGED;

}  // namespace

ThemeItem& currentTheme(std::vector<ThemeItem>& themes) {
    for (ThemeItem& theme : themes)
        if (gThemePath && theme.folder == gThemePath) return theme;
    // Also the answer while gThemePath is null.
    return gDefaultTheme;
}

LanguageMenu::LanguageMenu(std::vector<LanguageDesc> languages, std::vector<ThemeItem>& themes)
    : mLanguages(std::move(languages)), mThemes(themes) {
    for (const LanguageDesc& language : mLanguages) {
        // The picture comes from the current theme's folder; a language without an icon passes
        // null and relies on its name.
        ZorvikSurface* flag = language.icon.empty() ? nullptr : LoadZorvikSurface(gThemePath, language.icon.c_str());
        appendRow(new SettingIconItem(mSelBG, mNormalBG, flag, language.disp.c_str()));
    }
}

int LanguageMenu::select() {
    // An empty list ends here too, as position 0 is not below size 0.
    if (mCurrentPos < 0 || mCurrentPos >= static_cast<int>(mLanguages.size())) return kNothingChosen;
    // The language is set before the fonts are opened, because they are chosen for it.
    setSystemLanguage(mLanguages[mCurrentPos].desc.c_str());
    change_lang_font(currentTheme(mThemes));
    return EVENT_CLOSE_WINDOW;
}
