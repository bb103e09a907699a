// Flag files and command lines the daemon shares with the rest of the console.
#pragma once

namespace powerwatch {

constexpr const char kInputDir[] = "/dev/input";
constexpr const char kKeyTestFlag[] = "/tmp/keytestmode";
constexpr const char kStayAwakeFlag[] = "/tmp/stay_awake";
constexpr const char kSuspendFlag[] = "/tmp/system_suspend";
constexpr const char kBluetoothReadyFlag[] = "/tmp/bluetooth_ready";
constexpr const char kPoweroffFlag[] = "/tmp/poweroff_flag";
constexpr const char kBlinkTestFlag[] = "/tmp/blink_test_flag";
constexpr const char kBatteryCapacity[] = "/sys/class/power_supply/axp2202-battery/capacity";

constexpr const char kQuitAllScript[] = "/usr/zorvik/bin/quitall.sh";
constexpr const char kChargeGlowOn[] = "/usr/zorvik/bin/chargeglow.sh 1";
constexpr const char kChargeGlowOff[] = "/usr/zorvik/bin/chargeglow.sh 0";
constexpr const char kPoweroff[] = "poweroff";

}  // namespace powerwatch
