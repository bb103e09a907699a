/*
 * Runs one pass a second, first over the audio bridge, then over the power supply, and counts the
 * passes so that the battery is read on one in ten. External power ends the power check early and
 * clears a glow that this object switched on. On battery power, a nearly empty battery leads to
 * powerOff and a low one to the glow.
 */
#include "routine_check.h"

#include "device_paths.h"
#include "long_press.h"

namespace powerwatch {

void RoutineCheck::pass() {
    checkAudioBridge();
    checkPower();
    ++mPasses;
}

void RoutineCheck::run() {
    for (;;) {
        pass();
        mSeams.clock.sleepMs(1000);
    }
}

// The Bluetooth manager serves requests only once the bridge runs.
void RoutineCheck::checkAudioBridge() {
    if (mSeams.processes.findPid("bluetoothd", 0, 0) < 0) return;
    if (mSeams.processes.findPid("bluealsa", 0, 0) < 0) {
        mSeams.shell.run("/usr/bin/hciconfig hci0 up");
        mSeams.clock.sleepMs(500);
        mSeams.shell.run("/usr/bin/bluealsa -p a2dp-source&");
        mSeams.clock.sleepMs(500);
        mSeams.flags.create(kBluetoothReadyFlag);
    } else if (!mSeams.flags.exists(kBluetoothReadyFlag)) {
        mSeams.flags.create(kBluetoothReadyFlag);
    }
}

void RoutineCheck::checkPower() {
    if (mSeams.hardware.charging() || mSeams.hardware.usbOnline()) {
        if (mLowBatteryGlow) {
            mSeams.hardware.setLedEffectM(0);
            mSeams.hardware.setLedEffectLR(0);
            mLowBatteryGlow = false;
            mSeams.shell.run(kChargeGlowOff);
        }
        return;
    }
    // The counter rises after this check, so the battery is read with mPasses at 1, 11 and 21,
    // which skips the very first pass.
    if (mPasses % kBatteryEveryPasses != 1) return;
    int capacity = mSeams.hardware.batteryCapacity();
    if (capacity < 0) {
        // An unreadable capacity is no empty battery.
        logf(mSeams.log, "battery capacity unreadable, skipped\n");
    } else if (capacity < kPoweroffBelowPercent) {
        powerOff(mSeams);
        return;
    }
    // The first half keeps an unreadable -1 from counting as low.
    bool low = capacity >= 0 && capacity <= kLowBatteryPercent;
    if (low || mSeams.flags.exists(kBlinkTestFlag)) {
        mLowBatteryGlow = true;
        mSeams.shell.run(kChargeGlowOn);
    }
}

}  // namespace powerwatch
