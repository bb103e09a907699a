// The System page (window type MENU_SYSTEM): power off, language (with two
// or more languages), netplay, refresh ROMs, date and time, factory reset,
// the two test windows, flash mode and the About page. Closing it writes
// system.json, also when nothing changed: the netplay switch and a
// language chosen on the language page are stored then.
#pragma once

#include "setting_menu.h"
#include "setting_pictures.h"
#include "slotctl.h"

class SettingSystemMenu : public SettingMenu {
public:
    explicit SettingSystemMenu(KeyShmInfo* shm);
    ~SettingSystemMenu() override;

private:
    KeyShmInfo* mShm;
    SwitchPictures mSwitchPictures;
};
