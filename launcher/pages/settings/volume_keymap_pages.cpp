/*
 * Builds two pages of adjustable rows, each pairing a label with a handler that works on the
 * shared memory passed in; the destructors save the settings, so changes are stored when the page
 * is destroyed.
 */
#include "volume_keymap_pages.h"

#include "level_callbacks.h"
#include "level_handlers.h"
#include "rumble_pulse.h"
#include "settings_save.h"
#include "settings_table.h"
#include "text_ids.h"

SettingVolumeMenu::SettingVolumeMenu(KeyShmInfo* shm) : mShm(shm) {
    const ValueRowLook& look = mValuePictures.look();
    addValueRow(STRING_VOLUME, new VolumeHandler(shm), look);
    // The limit comes from the settings table, so no number for it is kept here.
    addValueRow(STRING_BGM_VOLUME,
                new ShmValueHandler(shm, MONITOR_BGM_VOLUME, settingInfo(SETTING_BGMVOL).maximum, set_bgm_volume),
                look);
    addValueRow(
        STRING_RUMBLE,
        new ShmValueHandler(shm, MONITOR_RUMBLE_LEVEL, settingInfo(SETTING_RUMBLELEVEL).maximum, set_rumble_level),
        look);
}

SettingVolumeMenu::~SettingVolumeMenu() {
    endRumblePulse();
    saveSettingsOnClose(mShm);
}

SettingKeymapMenu::SettingKeymapMenu(KeyShmInfo* shm) : mShm(shm) {
    addValueRow(STRING_KEYMAP, new KeymapHandler(shm), mValuePictures.look());
}

SettingKeymapMenu::~SettingKeymapMenu() { saveSettingsOnClose(mShm); }
