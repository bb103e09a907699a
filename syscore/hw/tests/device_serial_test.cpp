// The serial number: the device's own from the fake device tree, texts of
// every shape through the parser, and all zeros without a source.
#include "device_serial.h"

#include "devsim.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string formatted(const DeviceSerial& serial) {
    char text[11];
    formatDeviceSerial(serial, text);
    return text;
}

TEST(DeviceSerial, TheDeviceTreesNumberInUpperCase) { EXPECT_EQ(formatted(readDeviceSerial()), "3C1A07E52B"); }

TEST(DeviceSerial, TextsOfEveryShape) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"3c1a07e52b\n", "3C1A07E52B"},
        {"ABCDEF0123", "ABCDEF0123"},
        {"7f", "000000007F"},                // short: zeros in front
        {"123456789abcdef0", "789ABCDEF0"},  // long: the last ten digits
        {"00ff00ff00\0junk", "00FF00FF00"},  // the device tree's terminating zero
        {"serial 1234", "0000000000"},       // not a number
        {"", "0000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatted(parseDeviceSerial(c.text)), c.shown) << c.text;
}

TEST(DeviceSerial, AllZerosWithoutASource) {
    devsim::removePath(kSerialNumberSource);
    EXPECT_EQ(formatted(readDeviceSerial()), "0000000000");
}

}  // namespace
