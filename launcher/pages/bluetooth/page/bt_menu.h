// The Bluetooth page (MENU_BLUETOOTH): the switch row, the known devices
// under "My Devices" with their state and the devices the running scan
// finds under "Other Devices". Opening it starts a scan, closing it stops
// the scan; the reply thread's and the switch jobs' events rebuild or
// merge its rows. Every read of the device lists holds their lock, and no
// request is written while it is held.
#pragma once

#include <memory>
#include <vector>

#include "bt_rows.h"
#include "zorvik_listmenu.h"

class BTMenu : public ListMenu {
public:
    static constexpr int kRowHeight = 96;
    static constexpr int kRowsShown = 6;

    BTMenu();
    ~BTMenu() override;
    BTMenu(const BTMenu&) = delete;
    BTMenu& operator=(const BTMenu&) = delete;

    // The list's codes; MENU on a known device opens the remove pop-up.
    int eventHandling() override;
    int select() override;
    void* getItemByIndex(int index) override;
    void draw() override;
    int getListNum() override { return static_cast<int>(mRows.size()); }
    // Step over the headers, wrapping at both ends.
    int moveForward() override;
    int moveBackward() override;
    // The reply thread's and the switch jobs' events; always -1.
    int onUnhandledEvent(int code) override;

    // The rows for Bluetooth on: the switch, the known devices, the header
    // of the found ones (which start empty).
    void addItems();

    BTItem* row(int index) const;
    bool switchUsed() const { return mSwitchUsed; }

private:
    void rebuildOff();
    void rebuildOn();
    void mergeFoundDevices();
    void addKnownDevices();
    void dropRemovedDevices();
    void notice(int textId);
    void openRemoveMenu(BTDevice* device);
    BTDevice* newDevice(const device_info_t& record, bool paired, int group);
    void drawRowBackground(int rowY, bool current);

    std::vector<std::unique_ptr<BTItem>> mRows;
    ZorvikSurface* mNormalBG;
    ZorvikSurface* mSelBG;
    BtDevicePictures mPictures;
    bool mSwitchUsed = false;
};
