/*
 * Keeps the device's text fields NUL-terminated, both when emptied and when filled.
 */
#include "device_info.h"

#include <cstring>

#include "utf8text.h"

void device_info_t::init() {
    path[0] = name[0] = addr[0] = icon[0] = rssi[0] = theclass[0] = '\0';
    connected = 0;
}

void setDeviceText(char* field, size_t size, std::string_view text) {
    if (size == 0) return;
    // An 18-byte field leaves 17 bytes for text, exactly one address.
    const size_t end = utf8text::fitBytes(text, size - 1);
    memcpy(field, text.data(), end);
    field[end] = '\0';
}
