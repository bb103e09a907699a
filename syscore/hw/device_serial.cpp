/*
 * Carries the serial number from text to a 40-bit value split in two fields, and back to
 * fixed-width text.
 */
#include "device_serial.h"

#include "sysfs_read.h"

#include <cctype>
#include <cstdio>

DeviceSerial parseDeviceSerial(const char* text) {
    uint64_t value = 0;
    for (const char* p = text; isxdigit(static_cast<unsigned char>(*p)); ++p) {
        const int digit = isdigit(static_cast<unsigned char>(*p)) ? *p - '0' : toupper(*p) - 'A' + 10;
        // The mask drops the oldest digit once an eleventh arrives: "123456789ABC" ends as
        // 3456789ABC, giving high 0x34 and low 0x56789ABC.
        value = ((value << 4) | static_cast<uint64_t>(digit)) & 0xFFFFFFFFFFull;
    }
    DeviceSerial serial;
    serial.high = static_cast<uint8_t>(value >> 32);
    serial.low = static_cast<uint32_t>(value);
    return serial;
}

DeviceSerial readDeviceSerial() {
    char text[64] = "";
    if (sysfs_read::firstLine(kSerialNumberSource, text, sizeof text) < 0) return DeviceSerial{};
    return parseDeviceSerial(text);
}

void formatDeviceSerial(const DeviceSerial& serial, char out[11]) {
    // Zero padding keeps leading zeros, so an all-zero serial still prints ten digits.
    snprintf(out, 11, "%02X%08X", static_cast<unsigned>(serial.high), static_cast<unsigned>(serial.low));
}
