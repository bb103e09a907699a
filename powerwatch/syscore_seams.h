// The settings slots, system.json and the hardware functions of the
// system services library behind the daemon's seams.
#pragma once

#include "seams.h"
#include "slotctl.h"

namespace powerwatch {

class SyscoreSettings : public Settings {
public:
    // Attaches the key shared memory and fills it from system.json.
    void load();
    int slot(int index) override;
    void setSlot(int index, int value) override;
    int saveOne(const char* key, int value) override;
    void saveAll() override;

private:
    KeyShmInfo mShm{-1, nullptr};
    char* mThemePath = nullptr;
};

class SyscoreHardware : public Hardware {
public:
    void setVolume(int volume) override;
    void setBrightnessLevel(int level) override;
    void setRawBacklight(int raw) override;
    void setLedEffectLR(int effect) override;
    void setLedEffectM(int effect) override;
    bool charging() override;
    bool usbOnline() override;
    int batteryCapacity() override;
};

}  // namespace powerwatch
