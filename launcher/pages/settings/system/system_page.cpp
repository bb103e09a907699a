/*
 * Builds the page's rows in the order they appear, each with an action that opens something or a
 * switch that changes a value in place. The destructor does the saving, so it happens however the
 * page is closed.
 */
#include "system_page.h"

#include "langutil.h"
#include "setting_switches.h"
#include "settings_pages.h"
#include "settings_save.h"
#include "system_actions.h"
#include "text_ids.h"
#include "window_types.h"

SettingSystemMenu::SettingSystemMenu(KeyShmInfo* shm) : mShm(shm) {
    addActionRow(STRING_POWER_OFF, new PowerOffAction());
    // With one language the row is left out and Netplay is row 1; with two, Netplay and the rows
    // after it move down by one.
    if (getLangList()->size() >= 2) addActionRow(STRING_LANGUAGE, new OpenWindowAction(MENU_LANGUAGE, STRING_LANGUAGE));
    addSwitchRow(STRING_NETPLAY, new NetplaySwitch(shm), mSwitchPictures);
    addActionRow(STRING_REFRESH_ROMS, new RefreshRomsAction());
    addActionRow(STRING_DATE_AND_TIME, new OpenWindowAction(MENU_DATE_TIME, STRING_DATE_AND_TIME));
    addActionRow(STRING_FACTORY_RESET, new FactoryResetAction());
    addActionRow(STRING_HARDWARE_TEST, new OpenHWTestAction());
    addActionRow(STRING_ADJUST_JOYSTICK, new OpenJoystickTestAction());
    addActionRow(STRING_FLASH_MODE, new RebootEfexAction());
    addActionRow(STRING_DEVICE_INFO, new OpenWindowAction(MENU_DEVICE_INFO, STRING_DEVICE_INFO));
}

SettingSystemMenu::~SettingSystemMenu() { saveSettingsOnClose(mShm); }
