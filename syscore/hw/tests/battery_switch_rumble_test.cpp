/*
 * Feeds sysfs texts to the readers of battery, USB and switch state, and checks what the rumble
 * functions write. The read tests are tables of a text and the number expected for it; one helper
 * lays out the text, or removes the attribute, and then calls the reader. The write tests put old
 * text in the attribute first, so the result also shows that it was replaced completely.
 */
#include "battery_switch_rumble.h"

#include "devsim.h"
#include "hw_test_support.h"

#include <gtest/gtest.h>

#include <string>

using devsim::readFile;

namespace {

const std::string kCapacity = "/sys/class/power_supply/axp2202-battery/capacity";
const std::string kOnline = "/sys/class/power_supply/axp2202-usb/online";
const std::string kStatus = "/sys/class/power_supply/axp2202-battery/status";
const std::string kTemperature = "/sys/class/power_supply/axp2202-battery/temp";
const std::string kSwitch = "/sys/class/gpio/gpio243/value";
const std::string kMotorVoltage = "/sys/class/motor/voltage";
const std::string kMotorPower = "/sys/class/gpio/gpio227/value";

// Null text: the attribute cannot be opened.
struct ReaderCase {
    const char* text;
    int expected;
};

// Takes the reader as a function pointer, so it serves every reader that returns an int. A reader
// must open its attribute on each call, as the text changes from row to row.
void checkReader(const std::string& path, int (*reader)(), const ReaderCase& c) {
    SCOPED_TRACE(c.text ? c.text : "<missing>");
    if (c.text) {
        devsim::writeFile(path, c.text);
    } else {
        devsim::removePath(path);
    }
    EXPECT_EQ(reader(), c.expected);
}

}  // namespace

TEST(PowerSupply, BatteryCapacity) {
    // Leading blanks are skipped and text after the digits is ignored, so "  42%" is 42. A value
    // above 100 is passed on as it is.
    for (const ReaderCase& c :
         {ReaderCase{"87\n", 87}, {nullptr, 0}, {"full\n", 0}, {"", 0}, {"  42%\n", 42}, {"130\n", 130}}) {
        checkReader(kCapacity, readBatteryADC, c);
    }
}

// The daemon's reader keeps an unreadable capacity apart from an empty battery.
TEST(PowerSupply, BatteryCapacityOrUnreadable) {
    for (const ReaderCase& c :
         {ReaderCase{"87\n", 87}, {"0\n", 0}, {nullptr, -1}, {"full\n", -1}, {"", -1}, {"  42%\n", 42}}) {
        checkReader(kCapacity, readBatteryCapacity, c);
    }
}

TEST(PowerSupply, UsbOnline) {
    // Here a leading blank matters: " 1" counts as offline, while the numeric readers would skip
    // it.
    for (const ReaderCase& c : {ReaderCase{"1\n", 1}, {"0\n", 0}, {" 1\n", 0}, {nullptr, 0}, {"", 0}}) {
        checkReader(kOnline, isUsbOnline, c);
    }
}

TEST(PowerSupply, Charging) {
    // The whole word is needed, with its capital at the start: "Chargin" is too short, and "Not
    // charging" merely contains it in lower case.
    for (const ReaderCase& c : {ReaderCase{"Charging\n", 1},
                                {"Not charging\n", 0},
                                {"Discharging\n", 0},
                                {"Full\n", 0},
                                {"Chargin", 0},
                                {nullptr, 0}}) {
        checkReader(kStatus, ischarging, c);
    }
}

// Tenths of a degree Celsius, below zero too.
TEST(PowerSupply, BatteryTemperature) {
    for (const ReaderCase& c :
         {ReaderCase{"305\n", 305}, {"-52\n", -52}, {"0\n", 0}, {nullptr, 0}, {"warm\n", 0}, {"", 0}}) {
        checkReader(kTemperature, readBatteryTemperature, c);
    }
}

TEST(FunctionSwitch, ReadsAtMostFourBytes) {
    // The cut comes before the conversion: "123456" is read as "1234" and gives 1234.
    for (const ReaderCase& c : {ReaderCase{"1\n", 1}, {"0\n", 0}, {"", 0}, {"123456", 1234}, {"x", 0}}) {
        checkReader(kSwitch, readDIPSwitchValue, c);
    }
}

TEST(FunctionSwitch, MissingAttributeLogsItsPath) {
    devsim::removePath(kSwitch);
    testing::internal::CaptureStdout();
    // The -1 keeps a missing switch apart from one that reads 0.
    EXPECT_EQ(readDIPSwitchValue(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot open file: " + kSwitch + "\n");
}

TEST(Rumble, LevelPicksTheMotorVoltage) {
    // Levels below 0 act as 0 and levels above 5 as 5. Level 0 still writes a voltage; stopping
    // the motor is left to rumbleOnOff and its own attribute.
    const std::pair<int, const char*> cases[] = {{-3, "500000"}, {0, "500000"},  {1, "2000000"}, {2, "2500000"},
                                                 {3, "3000000"}, {4, "3300000"}, {5, "3500000"}, {9, "3500000"}};
    for (const auto& [level, text] : cases) {
        SCOPED_TRACE(level);
        devsim::writeFile(kMotorVoltage, "old value\n");
        setRumbleLevel(level);
        EXPECT_EQ(readFile(kMotorVoltage), text);
    }
}

TEST(Rumble, MotorOnOffWritesOneByte) {
    // Any value but 0 turns the motor on, so 2 and -1 are both written as "1".
    for (const auto& [on, text] : {std::pair<int, const char*>{2, "1"}, {-1, "1"}, {0, "0"}, {1, "1"}}) {
        SCOPED_TRACE(on);
        devsim::writeFile(kMotorPower, "old\n");
        rumbleOnOff(on);
        EXPECT_EQ(readFile(kMotorPower), text);
    }
}

TEST(Rumble, MissingMotorAttributesAreSkipped) {
    hw_test::blockAttribute(kMotorVoltage);
    hw_test::blockAttribute(kMotorPower);
    testing::internal::CaptureStdout();
    setRumbleLevel(3);
    rumbleOnOff(1);
    // Unlike the switch reader, these writers log nothing when the attribute is missing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Undone here so that later tests find the two paths usable again.
    hw_test::unblockAttribute(kMotorVoltage);
    hw_test::unblockAttribute(kMotorPower);
}
