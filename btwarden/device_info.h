// One Bluetooth device as the daemon keeps it, both in the scan list and
// in the paired list. Fixed-size text fields; a longer value is cut to the
// field size less one, on a character boundary.
#pragma once

#include <cstddef>
#include <string_view>

struct device_info_t {
    char path[128];  // never filled; answered as ""
    char name[64];
    char addr[18];  // "AA:BB:CC:DD:EE:FF"
    char icon[64];  // the stack's device kind ("audio-card", "input-gaming", ...)
    char rssi[18];  // scan signal strength; in no answer
    char theclass[18];
    int connected;  // 1 when last seen connected, paired and trusted

    device_info_t() { init(); }
    void init();
};

// Copies text into a field of `size` bytes, cut to size - 1 bytes without
// splitting a UTF-8 sequence, always NUL-terminated.
void setDeviceText(char* field, size_t size, std::string_view text);

template <size_t N>
void setDeviceText(char (&field)[N], std::string_view text) {
    setDeviceText(field, N, text);
}
