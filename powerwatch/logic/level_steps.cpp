#include "level_steps.h"

#include "settings_table.h"
#include "slotctl.h"

namespace powerwatch {

int LevelSteps::stepVolume(StepDirection direction, const char* message) {
    std::lock_guard<std::mutex> lock(mPressTimes.keyMutex());
    int volume = mSeams.settings.slot(MONITOR_VOLUME);
    logf(mSeams.log, message, volume);
    int next = ::stepVolume(volume, direction);
    if (next < 0) return -1;
    mSeams.settings.setSlot(MONITOR_VOLUME_CHANGED, 1);
    mSeams.settings.setSlot(MONITOR_VOLUME, next);
    mSeams.hardware.setVolume(next);
    return next;
}

void LevelSteps::stepVolumeAndSave(StepDirection direction, const char* message, bool logSave) {
    int next = stepVolume(direction, message);
    if (next < 0) return;
    if (logSave) logf(mSeams.log, "save volume %d to system.json\n", next);
    save(settingInfo(SETTING_VOL).key, next);
}

void LevelSteps::stepBrightnessAndSave(StepDirection direction) {
    int next = stepSetting(SETTING_BRIGHTNESS, mSeams.settings.slot(MONITOR_BRIGHTNESS), direction);
    if (next < 0) return;
    mSeams.settings.setSlot(MONITOR_BRIGHTNESS, next);
    mSeams.hardware.setBrightnessLevel(next);
    save(settingInfo(SETTING_BRIGHTNESS).key, next);
}

// A failed one-key update rewrites the whole file instead.
void LevelSteps::save(const char* key, int value) {
    if (mSeams.settings.saveOne(key, value) < 0) mSeams.settings.saveAll();
}

}  // namespace powerwatch
