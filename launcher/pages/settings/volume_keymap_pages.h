// The Volume page (MENU_VOLUME: volume, background music, rumble) and the
// Keymap page (MENU_KEYMAP). Changes are live; system.json is written when
// a page closes.
#pragma once

#include "setting_menu.h"
#include "setting_pictures.h"
#include "slotctl.h"

class SettingVolumeMenu : public SettingMenu {
public:
    explicit SettingVolumeMenu(KeyShmInfo* shm);
    // Ends a rumble pulse still running, then saves.
    ~SettingVolumeMenu() override;

private:
    KeyShmInfo* mShm;
    ValueRowPictures mValuePictures;
};

class SettingKeymapMenu : public SettingMenu {
public:
    explicit SettingKeymapMenu(KeyShmInfo* shm);
    ~SettingKeymapMenu() override;

private:
    KeyShmInfo* mShm;
    ValueRowPictures mValuePictures;
};
