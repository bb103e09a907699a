#include "display_power.h"

#include "device_paths.h"
#include "slotctl.h"

#include <string>

namespace powerwatch {
namespace {

constexpr int kLedsLcdOn = 1;
constexpr int kLedsLcdOff = 5;
constexpr int kDimmedRawBacklight = 1;

}  // namespace

void DisplayPower::dim() { mSeams.hardware.setRawBacklight(kDimmedRawBacklight); }

void DisplayPower::undim() {
    mSeams.hardware.setBrightnessLevel(mSeams.settings.slot(MONITOR_BRIGHTNESS));
    mState.set(DISPLAY_ON);
}

void DisplayPower::stopScreenAndWifi() {
    mSeams.hardware.setVolume(0);
    mSeams.hardware.setRawBacklight(0);
    mSeams.hardware.setLedEffectLR(kLedsLcdOff);
    mWifiWasRunning = mRadios.wifi_stop();
}

void DisplayPower::restoreSoundAndBacklight() {
    mSeams.hardware.setVolume(mSeams.settings.slot(MONITOR_VOLUME));
    mSeams.hardware.setBrightnessLevel(mSeams.settings.slot(MONITOR_BRIGHTNESS));
}

void DisplayPower::lcdOffIdle() {
    mSeams.flags.create(kSuspendFlag);
    stopScreenAndWifi();
}

void DisplayPower::lcdOffByPowerKey() {
    mState.setByPowerKey(DISPLAY_OFF);
    stopScreenAndWifi();
    mSeams.flags.create(kSuspendFlag);
}

void DisplayPower::lcdOnByPowerKey() {
    mState.setByPowerKey(DISPLAY_ON);
    restoreSoundAndBacklight();
    mSeams.hardware.setLedEffectLR(kLedsLcdOn);
    mSeams.flags.remove(kSuspendFlag);
    if (mWifiWasRunning) mRadios.wifi_restart();
}

void DisplayPower::suspendAndResume(long now, long lastActivity) {
    DisplaySnapshot beforeSuspend = mState.read();
    logf(mSeams.log, "preparing suspend now(%ld)-last(%ld)=%ld", now, lastActivity, now - lastActivity);
    mSeams.hardware.setVolume(0);
    mSeams.hardware.setRawBacklight(0);
    bool restartBluetooth = mRadios.stopBluetooth();
    mSeams.shell.run((std::string("echo 0 > ") + kBluetoothRadioSwitch).c_str());

    logf(mSeams.log, "system suspend");
    mSeams.shell.run("echo mem > /sys/power/state");
    bool restartWifi = mWifiWasRunning;
    logf(mSeams.log, "system wakeup startbt %d , startwifi %d\n", restartBluetooth, restartWifi);

    mSeams.hardware.setVolume(mSeams.settings.slot(MONITOR_VOLUME));
    mSeams.flags.remove(kSuspendFlag);
    mSeams.hardware.setBrightnessLevel(mSeams.settings.slot(MONITOR_BRIGHTNESS));
    mSeams.hardware.setLedEffectLR(kLedsLcdOn);
    mSeams.shell.run((std::string("echo 1 > ") + kBluetoothRadioSwitch).c_str());
    mSeams.flags.remove(kSuspendFlag);
    if (restartWifi) mRadios.wifi_restart();
    if (restartBluetooth) mRadios.restartBluetooth();

    // A power press during the resume that turned the LCD off again wins over
    // the steps above that lit it.
    if (mState.finishWake(beforeSuspend, mSeams.clock.nowMs()) == DISPLAY_OFF) {
        stopScreenAndWifi();
        mSeams.flags.create(kSuspendFlag);
    } else {
        mSeams.flags.remove(kSuspendFlag);
    }
}

}  // namespace powerwatch
