// The queries of the Wi-Fi client, each one wpa_cli run (or two) whose
// output is kept in its working file under /tmp and parsed: a sample of
// the connection, a scan and the saved networks. The two lists are kept
// here; readers take copies.
#pragma once

#include "wifi_host.h"
#include "wifi_items.h"

// A fresh sample from "status" and "signal_poll"; any thread. Concurrent
// calls each parse their own output.
WPA_MSG rx_get_wpa_msg();

// Asks for a scan, waits settleMs for it, rebuilds the scan list from
// "scan_result" and tells the host. The monitor's thread runs it.
void rx_wifi_do_scan(WifiHost& host, int settleMs = 1500);

// Rebuilds the saved list from "list_network"; any thread.
void rx_wifi_do_list_network();

// Copies at most capacity entries of a list under its lock; the count copied.
int copyWifiScanItems(WIFI_ITEM* out, int capacity);
int copyWifiSavedItems(WIFI_ITEM* out, int capacity);
