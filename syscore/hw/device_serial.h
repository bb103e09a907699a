// The console's serial number: ten upper-case hexadecimal digits, the same
// for the console's whole life, given by the firmware's device tree. The
// About page and the hardware test menu show it; both take it from here.
#pragma once

#include <cstdint>

constexpr char kSerialNumberSource[] = "/sys/firmware/devicetree/base/serial-number";

// The top byte and the low 32 bits of the 40-bit number.
struct DeviceSerial {
    uint8_t high = 0;
    uint32_t low = 0;
};

// The leading hexadecimal digits of text (either case); more than ten keep
// the last ten. All zeros when text starts with none.
DeviceSerial parseDeviceSerial(const char* text);
// The console's number; all zeros when the source cannot be read.
DeviceSerial readDeviceSerial();
// "%02X%08X": ten digits and the terminating zero.
void formatDeviceSerial(const DeviceSerial& serial, char out[11]);
