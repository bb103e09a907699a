/*
 * Ties page type numbers to the functions that build the pages, so that the core can open them by
 * number alone. Registration only stores these functions; a page is built when its type is opened.
 * registerLauncherPages has to run before the launcher does.
 */
#include "launcher_pages.h"

#include "bt_menu.h"
#include "factory_pages.h"
#include "file_browser_menu.h"
#include "hall_menu.h"
#include "launcher_key_shm.h"
#include "network_pages.h"
#include "page_factory.h"
#include "page_window.h"
#include "setting_menu.h"
#include "settings_pages.h"
#include "store_windows.h"
#include "system_actions.h"
#include "theme_list.h"
#include "time_zone_page.h"
#include "window_types.h"
#include "zorvik_window.h"

namespace {

ListMenu* hallPage(MenuWindow*) { return new HallMenu(); }
ListMenu* bluetoothPage(MenuWindow*) { return new BTMenu(); }
// One builder serves every type in kSettingsPageTypes: the window's own type picks the page, and
// without a window there is none.
ListMenu* settingsPage(MenuWindow* window) { return window ? buildSettingsPage(window->mType) : nullptr; }
ListMenu* timeZonePage(MenuWindow*) { return buildTimeZonePage(); }
// The key memory is fetched at each opening, not at registration, so it need not exist at
// start-up.
ZorvisWindow* wifiPage(int, int) { return newWifiPage(launcherKeyShm()); }
ZorvisWindow* hotspotPage(int, int) { return newHotspotPage(launcherKeyShm()); }

void openPageWindow(int title, int type, void* data) { pushWindow(new MenuWindow(title, type, data)); }

}  // namespace

void registerLauncherPages() {
    registerCorePages();
    registerPage(MENU_HALL, hallPage);
    registerPage(MENU_BLUETOOTH, bluetoothPage);
    for (int type : {MENU_STORE, MENU_STORE_LIST, MENU_STORE_ITEM, MENU_STORE_URL})
        registerWindow(type, newStoreWindow);

    gSettingsPages = {&gThemeList};
    for (int i = 0; i < kSettingsPageTypeCount; ++i) registerPage(kSettingsPageTypes[i], settingsPage);
    registerPage(MENU_TIME_ZONE, timeZonePage);
    gOpenPageWindow = openPageWindow;

    registerWindow(MENU_WIFI, wifiPage);
    registerWindow(MENU_HOTSPOT, hotspotPage);
    registerFactoryPages();
    gNewIoTestWindow = newIoTestWindow;
}
