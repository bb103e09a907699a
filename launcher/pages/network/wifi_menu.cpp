/*
 * Shows the Wi-Fi switch with the found networks below it, and reacts to presses and radio events.
 * Network rows appear only when a scan end event rebuilds the list from the backend's copy.
 * s_do_scan is the page's standing request: raised when Wi-Fi is on at opening or gets switched
 * on, lowered when a scan brings rows. The chosen SSID is kept apart from the rows, so a
 * connection that ends after a rebuild still ticks the right one.
 */
#include "wifi_menu.h"

#include "float_window.h"
#include "langutil.h"
#include "notify_window.h"
#include "radio_mode.h"
#include "screenwrapper.h"
#include "system_state.h"
#include "text_ids.h"
#include "theme_path.h"
#include "wifi_actions.h"
#include "wifi_monitor.h"
#include "wifi_queries.h"
#include "wifi_rows.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

#include <algorithm>

namespace {

// Sets the request only; nothing is scanned here, and the result arrives later as
// EVENT_WIFI_SCAN_END.
void askForScan(int on) {
    s_do_scan = on;
    tprintf("rx_wifi_scan_enable %d\n", on);
}

}  // namespace

WifiMenu::WifiMenu(KeyShmInfo* shm)
    : mLockIcon(LoadZorvikSurface(gThemePath, "skin/wifi-locked.png")),
      mTickIcon(LoadZorvikSurface(gThemePath, "skin/wifi-connected.png")),
      mSignalIcons{LoadZorvikSurface(gThemePath, "skin/ic-setting-wifi-01.png"),
                   LoadZorvikSurface(gThemePath, "skin/ic-setting-wifi-02.png"),
                   LoadZorvikSurface(gThemePath, "skin/ic-setting-wifi-03.png")},
      mShm(shm) {
    if (getHostApFlag()) {
        // The radio is the hotspot's: a notice and a switch that does nothing.
        mItems.push_back(new WifiLabel());
        mItems.push_back(new WifiOnOffLabel(false));
        return;
    }
    if (getWifiFlag() > 0) {
        // The radio leaves the hotspot before wpa_cli is asked for anything. The saved networks
        // are listed at once because a row's press looks its SSID up in them.
        radio::leaveHotspotForClient();
        rx_wifi_do_list_network();
        askForScan(1);
    }
    mItems.push_back(new WifiOnOffLabel(true));
}

WifiMenu::~WifiMenu() {
    // The network rows point to the pictures deleted below, so the rows go first.
    clearItemList();
    delete mLockIcon;
    delete mTickIcon;
    for (ZorvikSurface* icon : mSignalIcons) delete icon;
}

// Follows the switch, not the scan request, so it stays true after rows have arrived.
bool WifiMenu::showsScanning() { return getWifiFlag() > 0; }

int WifiMenu::select() {
    // Read at each press, so a hotspot turned on while the page is open blocks the rows too.
    if (getHostApFlag()) return -1;
    if (mCurrentPos != 0) {
        ItemDrawable* chosen = row(mCurrentPos);
        if (!chosen || !chosen->theaction) return -1;
        // Position and SSID are noted before the action runs, because the connection events that
        // come later refer to them.
        mSelectedIndex = mCurrentPos;
        if (auto* network = dynamic_cast<WifiItem*>(chosen)) mSelectedSsid = network->mSsid;
        chosen->theaction->dowork(chosen);
        return -1;
    }
    const int on = radio::toggleWifiSwitch();
    saveSystemState(mShm, gThemePath);
    // The old network rows go at once in both directions, and the cursor returns to the switch.
    // Switching off also withdraws a pending scan request, as on is then 0.
    clearItemList();
    mItems.push_back(new WifiOnOffLabel(true));
    mCurrentPos = 0;
    if (on) rx_wifi_do_list_network();
    askForScan(on);
    return -1;
}

void WifiMenu::addNetworkRow(const WIFI_ITEM& item) {
    // The level picks one of three pictures: -127 gives the first, -81 the second, -57 the third.
    ZorvikSurface* signal = mSignalIcons[signalIconIndex(item.msg.sig.rssi)];
    mItems.push_back(new WifiItem(item, new WifiItemAction(item), mLockIcon, mTickIcon, signal));
}

void WifiMenu::rebuildFromScan() {
    clearItemList();
    mItems.push_back(new WifiOnOffLabel(true));
    // The backend's locked copy: the monitor may be rebuilding its list.
    mScanCount = copyWifiScanItems(mScanItems, kWifiListMax);
    tprintf("get_wifi_scan_result return %d\n", mScanCount);
    if (mScanCount > 0) {
        const WIFI_ITEM* begin = mScanItems;
        const WIFI_ITEM* end = mScanItems + mScanCount;
        const WIFI_ITEM* current = std::find_if(begin, end, [](const WIFI_ITEM& item) { return item.connected; });
        // With network 7 connected the order is 7, 1 to 6, then 8 onward. Without a connected one
        // current equals end, and the loop below skips nothing.
        if (current != end) addNetworkRow(*current);
        for (const WIFI_ITEM* item = begin; item != end; ++item) {
            if (item != current) addNetworkRow(*item);
        }
        // Only a scan with results ends the request; after an empty one it stays raised.
        askForScan(0);
    }
    // The rows may be fewer than before.
    mCurrentPos = std::min(mCurrentPos, getListNum() - 1);
}

void WifiMenu::tickChosenNetwork() {
    for (int i = 1; i < getListNum(); ++i) {
        if (auto* network = dynamic_cast<WifiItem*>(row(i))) {
            // Also clears the other rows' ticks. Rows are matched by SSID, not by position, and
            // with nothing chosen none is ticked.
            network->mConnected = !mSelectedSsid.empty() && network->mSsid == mSelectedSsid;
        }
    }
}

void WifiMenu::untickAll() {
    for (int i = 1; i < getListNum(); ++i) {
        if (auto* network = dynamic_cast<WifiItem*>(row(i))) network->mConnected = 0;
    }
}

int WifiMenu::onUnhandledEvent(int code) {
    if (code == EVENT_WIFI_SCAN_END) {
        rebuildFromScan();
    } else if (code == EVENT_WIFI_CONNECTED) {
        tickChosenNetwork();
        tprintf("event wifi connected %d\n", mSelectedIndex);
        if (postEventCode(EVENT_REFRESH) < 0)
            tprintf("%s : %d Failed to push SDL event: %s\n", __func__, __LINE__, SDL_GetError());
    } else if (code == EVENT_WIFI_CONNECT_FAIL) {
        tprintf("event wifi connect %d fail\n", mSelectedIndex);
        // No row keeps a tick after a failure, not even the network that was connected before.
        untickAll();
        auto* notice = new NotifyWindow(getLangStr(STRING_WIFI_CONNECT_FAILED), getLangStr(STRING_OK), nullptr);
        pushWindow(notice);
    }
    return -1;
}
