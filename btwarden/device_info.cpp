#include "device_info.h"

#include <cstring>

#include "utf8text.h"

void device_info_t::init() {
    path[0] = name[0] = addr[0] = icon[0] = rssi[0] = theclass[0] = '\0';
    connected = 0;
}

void setDeviceText(char* field, size_t size, std::string_view text) {
    if (size == 0) return;
    const size_t room = size - 1;
    size_t end = 0;
    while (end < text.size()) {
        size_t width = utf8text::widthAt(text, end);
        if (end + width > room) break;
        end += width;
    }
    memcpy(field, text.data(), end);
    field[end] = '\0';
}
