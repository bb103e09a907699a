// The language page (window type MENU_LANGUAGE): one row per installed
// language, its flag or its name. A sets the language, opens the fonts
// again for it and closes the page; the System page below saves it when
// it closes.
#pragma once

#include "langutil.h"
#include "setting_menu.h"
#include "skin.h"

#include <vector>

// The theme whose folder is gThemePath, else the built-in one.
ThemeItem& currentTheme(std::vector<ThemeItem>& themes);

class LanguageMenu : public SettingMenu {
public:
    // themes outlive the page.
    LanguageMenu(std::vector<LanguageDesc> languages, std::vector<ThemeItem>& themes);
    // 54, or 53 without a language at the cursor.
    int select() override;

private:
    std::vector<LanguageDesc> mLanguages;
    std::vector<ThemeItem>& mThemes;
};
