// The pages the core builds itself: the icon page of every emulator, the
// file browser, and the built-in systems' ROM lists (which have no record
// to list, so no page; another platform's card is mounted for them all the
// same).
#include "card_platform.h"
#include "catalogue_lists.h"
#include "file_browser_menu.h"
#include "icon_menu.h"
#include "launcher_key_shm.h"
#include "other_platform_card.h"
#include "page_factory.h"
#include "page_window.h"
#include "scan_state.h"
#include "search_windows.h"
#include "skin.h"
#include "slotctl.h"
#include "window_types.h"
#include "zorvik_logger.h"

#include <SDL2/SDL.h>

namespace {

bool gridStyle() { return launcherKeySlot(MONITOR_MENULIST_STYLE_L1) > 0; }

ListMenu* buildGamesPage(MenuWindow* window) {
    (void)window;
    const bool grid = gridStyle();
    auto* menu = grid ? new IconMenu(2, 4) : new IconMenu(1, 5);
    tprintf("game %d\n", static_cast<int>(gEmuList.size()));
    for (EmuItem& emu : gEmuList) {
        if (grid) tprintf("game %d, icon %s\n", static_cast<int>(&emu - gEmuList.data()), emu.iconsel.c_str());
        const char* unfocused = grid ? emu.iconsel.c_str() : emu.icon.c_str();
        menu->insertItem(new IconMenuItem(emu.label.c_str(), nullptr, emu.iconsel.c_str(), unfocused, main_nav_bg2,
                                          main_nav_nbg2, nullptr, MENU_EMU_ROMS, &emu, emu.background, "", ""));
    }
    return menu;
}

ListMenu* buildFilePage(MenuWindow* window) {
    (void)window;
    auto* menu = new FileBrowserMenu(sdcardOfOtherPlatform() ? kOtherPlatformRoot : "/mnt/");
    sScanning = true;
    SDL_Thread* load = SDL_CreateThread(prepare_file_browser_thread, "rombrowser", menu);
    if (load) {
        SDL_WaitThread(load, nullptr);
    } else {
        prepare_file_browser_thread(menu);
    }
    return menu;
}

// No part of the system fills the built-in systems' records.
ListMenu* buildBuiltInPage(MenuWindow* window) {
    sScanningCount = 0;
    sScanning = true;
    if (sdcardOfOtherPlatform()) prepareOtherPlatformCard();
    const size_t index = static_cast<size_t>(window->mType - MENU_ARCADE);
    if (index >= gBuiltInEmuList.size()) tprintf("default emu invalid index %d\n", static_cast<int>(index));
    sScanning = false;
    return nullptr;
}

}  // namespace

void registerCorePages() {
    registerPage(MENU_GAMES, buildGamesPage);
    registerPage(MENU_FILE, buildFilePage);
    for (int type = MENU_ARCADE; type <= MENU_PS; ++type) registerPage(type, buildBuiltInPage);
    registerRomListPage();
    registerSearchWindows();
}
