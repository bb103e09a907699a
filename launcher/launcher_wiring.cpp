/*
 * Puts the pages' functions into the hook tables the core calls, so the core needs no direct
 * knowledge of them; none of them runs here.
 */
#include "launcher_wiring.h"

#include "bt_ui_link.h"
#include "host_file.h"
#include "launch_handoff.h"
#include "launcher_services.h"
#include "rom_cleanup.h"
#include "store_install.h"
#include "store_servers.h"
#include "system_jobs.h"
#include "system_state.h"
#include "wifi_status_callback.h"
#include "zorvik_logger.h"

namespace {

void loadStore() {
    loadStoreUrls();
    // A null string must not reach %s, so an empty one takes its place.
    tprintf("storeurl size = %d, url = %s\n", static_cast<int>(gStoreUrls.size()), gStoreUrl ? gStoreUrl : "");
    storeRemoveStaleStaging();
}

}  // namespace

void wireLauncherServices() {
    // Filled by position: the order must match the struct's fields.
    gLauncherServices = {startBluetoothUi, stopBluetoothUi, s_main_wifi_status_cb, loadStore};
    gLaunchHooks.createHostFile = createHostFile;
    gSystemJobHooks.removeRomData = removeDBAndKeymap;
}
