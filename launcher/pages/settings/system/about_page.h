// The About page (window type MENU_DEVICE_INFO): nine read-only rows on
// the device, its software and its resources, read once when it is built.
#pragma once

#include "setting_menu.h"

class AboutMenu : public SettingMenu {
public:
    // The UI version is the date this file was compiled.
    AboutMenu();
    // buildDate as the compiler writes it ("Apr 10 2024").
    explicit AboutMenu(const char* buildDate);
};
