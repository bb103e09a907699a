/*
 * Forwards the daemon's settings and hardware calls to the system services library, converting
 * types where the two sides differ. SyscoreSettings keeps the attached shared memory and the theme
 * path between calls, so load() has to run before slots are read, set or saved together.
 * SyscoreHardware holds no state of its own.
 */
#include "syscore_seams.h"

#include <cstdio>
#include <cstdlib>

#include "audio_volume.h"
#include "battery_switch_rumble.h"
#include "led_effects.h"
#include "system_state.h"

namespace powerwatch {

void SyscoreSettings::load() {
    // Attached first, because loadSystemState is handed mShm to fill.
    InitKeyShm(&mShm);
    sunxi_init();
    loadSystemState(&mShm, &mThemePath);
}

int SyscoreSettings::slot(int index) { return GetKeyShm(&mShm, static_cast<MonitorValue>(index)); }

void SyscoreSettings::setSlot(int index, int value) { SetKeyShm(&mShm, static_cast<MonitorValue>(index), value); }

int SyscoreSettings::saveOne(const char* key, int value) { return saveOneItemInSystemState(key, value); }

// Passes on the theme path that load() obtained, along with the slots.
void SyscoreSettings::saveAll() { saveSystemState(&mShm, mThemePath); }

void SyscoreHardware::setVolume(int volume) { sunxi_set_volume(volume); }

void SyscoreHardware::setBrightnessLevel(int level) { setLCDBrightness(level); }

void SyscoreHardware::setRawBacklight(int raw) { setLCDKernelBrightness(raw); }

void SyscoreHardware::setLedEffectLR(int effect) { setLEDEffectLR(effect); }

void SyscoreHardware::setLedEffectM(int effect) { setLEDEffectM(effect); }

bool SyscoreHardware::charging() { return ischarging() != 0; }

bool SyscoreHardware::usbOnline() { return isUsbOnline() != 0; }

// Not readBatteryADC: its 0 for an unreadable capacity would read as an
// empty battery and power the console off.
int SyscoreHardware::batteryCapacity() { return readBatteryCapacity(); }

}  // namespace powerwatch
