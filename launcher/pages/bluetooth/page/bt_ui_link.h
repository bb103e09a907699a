// Where the launcher's Bluetooth control meets the toolkit: its events
// become the user events the Bluetooth page handles, and the status bar
// reads the device lists. The composition root calls these at start-up
// (after the settings are loaded) and at shutdown.
#pragma once

#include "bt_events.h"

// The toolkit's code of each event (EVENT_BLUETOOTH_*).
int btEventCode(BtEvent event);

// Starts the control with the event adapter and gives the status bar its
// Bluetooth sources; initBluetoothControl's result.
int startBluetoothUi();
// Takes the sources back and stops the control.
void stopBluetoothUi();
