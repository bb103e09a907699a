// The services the launcher runs beside its windows from the first steps
// of its start to the last of its shutdown: the Bluetooth control and the
// Wi-Fi monitor, and what the store reads once the settings are loaded.
// The pages own them; main fills gLauncherServices before runLauncher, and
// an unset member is skipped.
#pragma once

#include "wifi_monitor.h"

struct LauncherServices {
    // The Bluetooth control: request FIFO, reply thread, device lists.
    int (*startBluetooth)();
    // Stops and waits for the reply thread before anything is freed.
    void (*stopBluetooth)();
    // Called by the Wi-Fi monitor after every sample.
    WifiStatusCallback wifiStatus;
    // The store's server list and what its downloads left behind.
    void (*loadStore)();
};

extern LauncherServices gLauncherServices;

// The Bluetooth control, then the Wi-Fi monitor.
void startEarlyServices();
// Both stopped and waited for, the Wi-Fi monitor first.
void stopEarlyServices();
