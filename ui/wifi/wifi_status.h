// The Wi-Fi client's last connection sample, shared between the monitor
// that takes it and the pages and bars that show it.
#pragma once

enum RX_WIFI_STAGE {
    WIFI_STAGE_NONE = 0,
    WIFI_STAGE_IDLE = 1,
    WIFI_STAGE_CONNECTING = 2,
    WIFI_STAGE_DHCP = 3,
    WIFI_STAGE_CONNECTED = 4,
    WIFI_STAGE_FAILED = 5,
    WIFI_STAGE_4WAY_HANDSHAKE = 6,
};

struct WPA_SIGNAL {
    int rssi;   // dBm
    int speed;  // Mbit/s
    int noice;
    int freq;  // MHz
};

struct WPA_MSG {
    int stage;  // RX_WIFI_STAGE
    int status;
    char ssid[64];
    char ipaddr[24];
    WPA_SIGNAL sig;
    int id;
};

// The sample is replaced whole and read whole under one lock, so no
// reader sees half of a new sample.
WPA_MSG readWpaMsg();
void storeWpaMsg(const WPA_MSG& msg);
