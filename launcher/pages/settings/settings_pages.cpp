/*
 * Maps a window type to a newly built settings page and lets a row open such a page in its own
 * window. The factory gives pages the launcher's shared memory and the program's theme list where
 * they need them. Opening goes through a function pointer, so it works only after the program has
 * set it.
 */
#include "settings_pages.h"

#include "about_page.h"
#include "date_time_pages.h"
#include "display_page.h"
#include "language_page.h"
#include "langutil.h"
#include "launcher_key_shm.h"
#include "system_page.h"
#include "theme_page.h"
#include "volume_keymap_pages.h"
#include "window_types.h"
#include "zorvik_logger.h"

// Null until the program fills it in; pages built before that get an empty theme list.
SettingsPagesContext gSettingsPages = {nullptr};

// Lists the same types as the cases of buildSettingsPage; a new page needs an entry in both.
const int kSettingsPageTypes[] = {MENU_DISPLAY, MENU_VOLUME,    MENU_KEYMAP,   MENU_SYSTEM,     MENU_LANGUAGE,
                                  MENU_THEME,   MENU_DATE_TIME, MENU_SET_DATE, MENU_DEVICE_INFO};
const int kSettingsPageTypeCount = sizeof kSettingsPageTypes / sizeof kSettingsPageTypes[0];

namespace {

std::vector<ThemeItem>& themes() {
    // Static, because the function returns a reference that pages keep after the call.
    static std::vector<ThemeItem> sNone;
    return gSettingsPages.themes ? *gSettingsPages.themes : sNone;
}

}  // namespace

// The result is a new object that the caller takes over. Check it for null before use.
SettingMenu* buildSettingsPage(int type) {
    KeyShmInfo* shm = launcherKeyShm();
    switch (type) {
        case MENU_DISPLAY:
            return new SettingDispalyMenu(shm);
        case MENU_VOLUME:
            return new SettingVolumeMenu(shm);
        case MENU_KEYMAP:
            return new SettingKeymapMenu(shm);
        case MENU_SYSTEM:
            // The System page opens others through OpenWindowAction, so types such as the language
            // page arrive here as well.
            return new SettingSystemMenu(shm);
        case MENU_LANGUAGE:
            // One language: the window shows only its title.
            return getLangList()->size() >= 2 ? new LanguageMenu(*getLangList(), themes()) : nullptr;
        case MENU_THEME:
            return new ThemeMenu(themes(), shm);
        case MENU_DATE_TIME:
            return new DateTimeMenu(shm);
        case MENU_SET_DATE:
            return new SetDateMenu();
        case MENU_DEVICE_INFO:
            return new AboutMenu();
        default:
            return nullptr;
    }
}

void (*gOpenPageWindow)(int titleStrIdx, int type, void* data) = nullptr;

int OpenWindowAction::dowork(void* arg) {
    (void)arg;
    if (!gOpenPageWindow) {
        tprintf("no page window for type %d\n", mWinType);
        return 0;
    }
    // Title and type come from the row; the data pointer is passed on as it is, null unless the
    // row was given one.
    gOpenPageWindow(mTitleStrIdx, mWinType, mData);
    return 0;
}
