// The Wi-Fi page's list: the Wi-Fi switch, then the networks of the last
// scan, the connected one first. Opening it puts the radio in client mode
// when the switches ask for that and asks the monitor for a scan.
#pragma once

#include "slotctl.h"
#include "wifi_items.h"
#include "wifi_menu_drawer.h"

#include <string>

class WifiMenu : public WifiMenuDrawer {
public:
    // shm: the key shared memory the settings are saved with.
    explicit WifiMenu(KeyShmInfo* shm);
    ~WifiMenu() override;

    // The switch row toggles Wi-Fi; a network row runs its action. -1.
    int select() override;
    // Scan end (28), connected (30), connection failed (40); -1.
    int onUnhandledEvent(int code) override;

    ZorvikSurface* mLockIcon;
    ZorvikSurface* mTickIcon;
    ZorvikSurface* mSignalIcons[3];
    WIFI_ITEM mScanItems[kWifiListMax];
    int mScanCount = 0;
    int mSelectedIndex = -1;
    std::string mSelectedSsid;  // the network chosen last, ticked when it connects

protected:
    bool showsScanning() override;

private:
    void rebuildFromScan();
    void addNetworkRow(const WIFI_ITEM& item);
    void tickChosenNetwork();
    void untickAll();

    KeyShmInfo* mShm;
};
