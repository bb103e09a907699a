/*
 * Reads power and switch attributes into plain numbers or flags, and writes the motor's voltage
 * and power as text. Every call goes to its attribute anew, with no value cached and no state
 * shared between calls. Strength and power are separate attributes: setRumbleLevel only picks the
 * voltage, and rumbleOnOff alone writes the power line.
 */
#include "battery_switch_rumble.h"

#include "settings_table.h"
#include "sysfs_attr.h"
#include "sysfs_read.h"
#include "zorvik_logger.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kCapacity = "/sys/class/power_supply/axp2202-battery/capacity";
constexpr const char* kUsbOnline = "/sys/class/power_supply/axp2202-usb/online";
constexpr const char* kBatteryStatus = "/sys/class/power_supply/axp2202-battery/status";
constexpr const char* kBatteryTemperature = "/sys/class/power_supply/axp2202-battery/temp";
constexpr const char* kFunctionSwitch = "/sys/class/gpio/gpio243/value";
constexpr const char* kMotorVoltage = "/sys/class/motor/voltage";
constexpr const char* kMotorPower = "/sys/class/gpio/gpio227/value";

// Motor voltage per rumble level, weakest first.
constexpr const char* kRumbleVoltages[] = {"500000", "2000000", "2500000", "3000000", "3300000", "3500000"};
constexpr int kStrongestRumble = settingInfo(SETTING_RUMBLELEVEL).maximum;
// setRumbleLevel clamps to this maximum and indexes the table with the result, so a differing
// table size must not build.
static_assert(sizeof kRumbleVoltages / sizeof kRumbleVoltages[0] == kStrongestRumble + 1, "a voltage per level");

// The capacity's first line as a number; false when it does not open, is
// empty or starts with no number.
bool readCapacity(int* percent) {
    char text[16] = "";
    if (sysfs_read::firstLine(kCapacity, text, sizeof text) != 0) return false;
    char* end = nullptr;
    // Run only for its end pointer, which stays at the start when no number was found. This tells
    // an unusable line from a real "0", which readBatteryCapacity reports as -1 and 0.
    std::strtol(text, &end, 10);
    if (end == text) return false;
    *percent = sysfs_read::leadingInt(text);
    return true;
}

}  // namespace

extern "C" int readBatteryADC(void) {
    int percent = 0;
    return readCapacity(&percent) ? percent : 0;
}

extern "C" int readBatteryCapacity(void) {
    int percent = 0;
    return readCapacity(&percent) ? percent : -1;
}

extern "C" int readBatteryTemperature(void) {
    char text[32] = "";
    sysfs_read::firstLine(kBatteryTemperature, text, sizeof text);
    return sysfs_read::leadingInt(text);
}

extern "C" int isUsbOnline(void) {
    char text[32] = "";
    sysfs_read::firstLine(kUsbOnline, text, sizeof text);
    return text[0] == '1' ? 1 : 0;
}

extern "C" int ischarging(void) {
    char text[32] = "";
    sysfs_read::firstLine(kBatteryStatus, text, sizeof text);
    // Compared from the start of the line, so "Discharging" and "Not charging" do not match.
    return std::strncmp(text, "Charging", 8) == 0 ? 1 : 0;
}

extern "C" int readDIPSwitchValue(void) {
    FILE* attr = std::fopen(kFunctionSwitch, "r");
    if (!attr) {
        tprintf("Cannot open file: %s\n", kFunctionSwitch);
        return -1;
    }
    // Four bytes of level text and the end mark.
    char text[5] = {};
    // At most four bytes are read, so the end mark at text[got] stays inside the array.
    std::size_t got = std::fread(text, 1, 4, attr);
    std::fclose(attr);
    text[got] = '\0';
    return sysfs_read::leadingInt(text);
}

extern "C" void setRumbleLevel(int level) {
    // Level -3 takes entry 0, "500000"; level 9 takes the last entry, "3500000".
    int index = level < 0 ? 0 : level > kStrongestRumble ? kStrongestRumble : level;
    writeSysfsText(kMotorVoltage, kRumbleVoltages[index]);
}

extern "C" void rumbleOnOff(int on) { writeSysfsText(kMotorPower, on ? "1" : "0"); }

const char* motorPowerAttribute() { return kMotorPower; }

extern "C" void wifiHWOnOff(void) {}
