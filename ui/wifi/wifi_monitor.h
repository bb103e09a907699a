// The Wi-Fi monitor: one thread that samples the client's connection every
// few seconds while wpa_supplicant runs (stored with storeWpaMsg, then
// handed to the callback), scans while a page asks and renews the DHCP
// lease once when the connect action asks.
#pragma once

#include <atomic>

#include "wifi_host.h"
#include "wifi_status.h"

// Called on the monitor's thread after every sample; its result is not used.
using WifiStatusCallback = int (*)(WPA_MSG* msg);

// While set, every pass scans; the page that asked clears it.
extern std::atomic<int> s_do_scan;
// Set for one DHCP renewal; the monitor clears it when done.
extern std::atomic<int> s_do_wait_dhcp;

struct WifiMonitorTimes {
    int pauseMs = 3000;       // between passes
    int scanSettleMs = 1500;  // from "scan" to "scan_result"
    int dhcpSettleMs = 5000;  // from killing udhcpc to starting it again
    int dhcpLimitMs = 15000;  // longest wait for udhcpc to return
};

// Zeroes the sample and sets the callback (null for none); starts the
// thread unless it runs already. 0, or -1 when the thread cannot start.
int startWifiMonitor(WifiHost& host, WifiStatusCallback callback, const WifiMonitorTimes& times = WifiMonitorTimes());
// Clears the callback, wakes the thread from its pauses and waits for it
// to end.
void stopWifiMonitor();
