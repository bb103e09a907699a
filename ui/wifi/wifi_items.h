// One network of a scan or of the saved list, and the lists' size.
#pragma once

#include "wifi_status.h"

// Both lists stop at this many networks.
constexpr int kWifiListMax = 32;

struct WIFI_ITEM {
    // Used: status (saved list: 3 current, 4 disabled), ssid, sig.rssi,
    // sig.freq and id (saved list: the network id).
    WPA_MSG msg;
    char bssid[24];
    char flags[128];
    int locked;     // the flags name WPA or WEP
    int connected;  // the SSID is the one of the last sample
};
