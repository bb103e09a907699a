// The Display page (window type MENU_DISPLAY): backlight, LED switch and
// brightness, lock screen time and the four panel colour settings. Every
// change is live; system.json is written when the page closes.
#pragma once

#include "setting_menu.h"
#include "setting_pictures.h"
#include "slotctl.h"

class SettingDispalyMenu : public SettingMenu {
public:
    explicit SettingDispalyMenu(KeyShmInfo* shm);
    ~SettingDispalyMenu() override;

private:
    KeyShmInfo* mShm;
    ValueRowPictures mValuePictures;
    SwitchPictures mSwitchPictures;
};
