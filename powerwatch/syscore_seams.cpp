#include "syscore_seams.h"

#include <cstdio>
#include <cstdlib>

#include "audio_volume.h"
#include "battery_switch_rumble.h"
#include "device_paths.h"
#include "led_effects.h"
#include "system_state.h"

namespace powerwatch {

void SyscoreSettings::load() {
    InitKeyShm(&mShm);
    sunxi_init();
    loadSystemState(&mShm, &mThemePath);
}

int SyscoreSettings::slot(int index) { return GetKeyShm(&mShm, static_cast<MonitorValue>(index)); }

void SyscoreSettings::setSlot(int index, int value) { SetKeyShm(&mShm, static_cast<MonitorValue>(index), value); }

int SyscoreSettings::saveOne(const char* key, int value) { return saveOneItemInSystemState(key, value); }

void SyscoreSettings::saveAll() { saveSystemState(&mShm, mThemePath); }

void SyscoreHardware::setVolume(int volume) { sunxi_set_volume(volume); }

void SyscoreHardware::setBrightnessLevel(int level) { setLCDBrightness(level); }

void SyscoreHardware::setRawBacklight(int raw) { setLCDKernelBrightness(raw); }

void SyscoreHardware::setLedEffectLR(int effect) { setLEDEffectLR(effect); }

void SyscoreHardware::setLedEffectM(int effect) { setLEDEffectM(effect); }

bool SyscoreHardware::charging() { return ischarging() != 0; }

bool SyscoreHardware::usbOnline() { return isUsbOnline() != 0; }

// The library's reader gives 0 for an unreadable capacity, which would read
// as an empty battery; here that case stays apart.
int SyscoreHardware::batteryCapacity() {
    FILE* file = fopen(kBatteryCapacity, "re");
    if (!file) return -1;
    char text[16] = "";
    bool read = fgets(text, sizeof text, file) != nullptr;
    fclose(file);
    if (!read) return -1;
    char* end = nullptr;
    long capacity = strtol(text, &end, 10);
    return end == text ? -1 : static_cast<int>(capacity);
}

}  // namespace powerwatch
