// Requests that wait for their answer: the known devices at start-up and
// after switching on, and the work of the page's connect and remove (run
// on the progress dialog's thread). Each waits once on the lists: any
// connect, remove or device-list answer ends the wait.
#pragma once

#include <string>

#include "bt_control.h"

constexpr int kDeviceListWaitMs = 2000;

// "getdevs", then at most kDeviceListWaitMs for the answer; the list it
// brings is then in currentDevList. A late answer is only logged.
void getBluetoothDevices(BtControl& control);

// The periodic checks stop, "connect <addr>" goes out and the answer is
// awaited at most the device work's wait; without one "stop" ends the daemon's
// work. The outcome reaches the page as an event. Always -1: the progress
// dialog's code that changes nothing.
int connectBtDevice(BtControl& control, const std::string& addr);
// The same with "remove <addr>".
int removeBtDevice(BtControl& control, const std::string& addr);
