// One Bluetooth device as the launcher keeps it, filled from the
// daemon's answers. A plain value, copied whole into and out of the lists;
// a new record is all zeros. The daemon keeps its own record of the same
// name; the two processes share only the answer keys.
#pragma once

#include <cjson/cJSON.h>

#include <cstdint>
#include <cstring>
#include <string>

struct device_info_t {
    char name[64] = {};
    char addr[18] = {};  // the identity of a device in every list
    char icon[64] = {};  // the daemon's kind: "audio..." a headset, "input..." a pad
    char rssi[18] = {};  // no answer carries it, so it stays empty
    char theclass[18] = {};
    bool connected = false;
    uint64_t lastInfoMs = 0;  // systemms() of the last periodic "info" sent for it
};

// Copies text into a field, cut to the field size less one on a character
// boundary, always zero-terminated.
void setDeviceField(char* field, size_t size, const char* text);
template <size_t N>
void setDeviceField(char (&field)[N], const char* text) {
    setDeviceField(field, N, text);
}

// A new record from one answer object (or one element of a device list):
// each text only when its value is a JSON string, "connected" only when it
// is a number (true when not 0).
device_info_t deviceFromAnswer(const cJSON* answer);

// The string value of a key, or null when absent or not a string.
const char* answerText(const cJSON* answer, const char* key);

// Whether a device of this kind text is of that kind ("audio", "input").
inline bool deviceIsKind(const device_info_t& device, const char* pattern) {
    return strstr(device.icon, pattern) != nullptr;
}
