/*
 * Connects the Bluetooth control to the user interface in both directions: the control's events go
 * out as toolkit event codes through a sink, and the status bar reads device state through
 * function pointers set here.
 */
#include "bt_ui_link.h"

#include "bt_control.h"
#include "ui_hooks.h"
#include "zorvik_event.h"

namespace {

class SdlBtEvents : public BtEventSink {
public:
    // Turns the poster's 1 into the sink's 0, and any other result into -1.
    int push(BtEvent event) override { return postEventCode(btEventCode(event)) == 1 ? 0 : -1; }
};

// The control is given this object's address at start-up, so it has static storage.
SdlBtEvents sEvents;

}  // namespace

int btEventCode(BtEvent event) {
    switch (event) {
        case BtEvent::ScanFailed:
            return EVENT_BLUETOOTH_SCAN_FAIL;
        case BtEvent::DeviceFound:
            return EVENT_BLUETOOTH_ITEM;
        case BtEvent::StatusChanged:
            return EVENT_BLUETOOTH_STATUS;
        case BtEvent::ConnectOk:
            return EVENT_BLUETOOTH_CONNECT_OK;
        case BtEvent::ConnectFailed:
            return EVENT_BLUETOOTH_CONNECT_FAIL;
        case BtEvent::Removed:
            return EVENT_BLUETOOTH_REMOVED;
        case BtEvent::SwitchedOff:
            return EVENT_BLUETOOTH_OFF;
        case BtEvent::SwitchedOn:
            return EVENT_BLUETOOTH_ON;
    }
    return -1;
}

int startBluetoothUi() {
    const int opened = initBluetoothControl(btControl(), &sEvents);
    // The sources are set whatever the result of the start was.
    gStatusBarSources.countConnectedBtDevices = countConnectedBtDevices;
    gStatusBarSources.getSpecifcBTDev = getSpecifcBTDev;
    gStatusBarSources.setBtDevDisconnected = setBtDevDisconnected;
    return opened;
}

void stopBluetoothUi() {
    // The status bar loses its sources before the control behind them is stopped.
    gStatusBarSources.countConnectedBtDevices = nullptr;
    gStatusBarSources.getSpecifcBTDev = nullptr;
    gStatusBarSources.setBtDevDisconnected = nullptr;
    uninitBluetoothControl(btControl());
}
