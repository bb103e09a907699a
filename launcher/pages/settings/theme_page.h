// The theme page (window type MENU_THEME): the built-in theme first, then
// every installed theme, the current one ticked. A on another theme
// applies it at once (pictures, fonts, music), saves it and closes the
// page; A on the ticked row only closes it.
#pragma once

#include "setting_menu.h"
#include "skin.h"
#include "slotctl.h"

#include <vector>

// True when path is the built-in theme's folder or a leading part of it.
bool isBuiltInThemePath(const char* path);

class ThemeMenu : public SettingMenu {
public:
    // themes: the installed themes, which outlive the page.
    ThemeMenu(std::vector<ThemeItem>& themes, KeyShmInfo* shm);
    ~ThemeMenu() override;
    // 54 with a row at the cursor, else -1.
    int select() override;

private:
    void apply(ThemeItem& theme);

    std::vector<ThemeItem>& mThemes;
    KeyShmInfo* mShm;
    ZorvikSurface* mTick;
};
