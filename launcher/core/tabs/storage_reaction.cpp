/*
 * Brings windows, tabs and catalogue lists into line with the storage that is present. Windows
 * above the bottom one go first, then the tabs' lists, and only then the records they point at;
 * after that the lists are loaded and the tabs built again.
 */
#include "storage_reaction.h"

#include "app_items.h"
#include "card_paths.h"
#include "catalogue_lists.h"
#include "catalogue_loader.h"
#include "emu_rom_counts.h"
#include "mount_check.h"
#include "page_background.h"
#include "show_config.h"
#include "tab_window.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

namespace {

const char kBuiltInApps[] = "/usr/zorvik/apps";

// Each window leaves the list before it is quit and deleted, so the list holds no pointer to a
// dead window.
void closeAboveBottom(std::vector<ZorvisWindow*>& windows) {
    while (windows.size() >= 2) {
        ZorvisWindow* top = windows.back();
        windows.pop_back();
        top->quit();
        delete top;
    }
}

}  // namespace

void onStorageEvent(int code) {
    if (!gWinList || gWinList->empty()) return;
    closeAboveBottom(*gWinList);
    auto* tabs = dynamic_cast<TabMenuWindow*>(gWinList->front());
    forgetFailedBackgrounds();
    const bool mounted = code == EVENT_SDCARD_MOUNTED || code == EVENT_EXTUDISK_MOUNTED;
    // Removing one medium while the other is still mounted also takes this way and reloads the
    // whole catalogue.
    if (mounted || isMounted(kCardFolder) || isMounted("/mnt/exUDISK")) {
        tprintf("sdcard/udisk mounted evt=%d, refresh content\n", code);
        // The lists go first: an editor's list saves its flags as it goes.
        if (tabs) tabs->clearTabs();
        clearEmusApps();
        loadEmusApps();
        read_roms_num(gEmuList);
        read_roms_num(gBestEmuList);
        if (tabs) tabs->initTab();
        return;
    }
    tprintf("sdcard/udisk unmounted evt=%d, clear content\n", code);
    // The tabs let go of their icons before the app records behind them are cleared.
    if (tabs) tabs->dropCatalogueTabs();
    gAppList.clear();
    loadShowConf(kBuiltInApps, kShowConfFile, showConfList());
    loadListFromDir(&gAppList, kBuiltInApps, kConfigFile, handleAppItemList);
    if (tabs) tabs->buildAppTab();
}
