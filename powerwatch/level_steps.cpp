#include "level_steps.h"

#include "slotctl.h"

namespace powerwatch {
namespace {

constexpr int kVolumeMax = 20;
constexpr int kBrightnessMax = 10;

// The next level inside 0..max, or -1 when the step would leave it.
int nextLevel(int level, StepDirection direction, int max) {
    int next = level + direction;
    return next < 0 || next > max ? -1 : next;
}

}  // namespace

int LevelSteps::stepVolume(StepDirection direction, const char* message) {
    std::lock_guard<std::mutex> lock(mPressTimes.keyMutex());
    int volume = mSeams.settings.slot(MONITOR_VOLUME);
    logf(mSeams.log, message, volume);
    int next = nextLevel(volume, direction, kVolumeMax);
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
    save("vol", next);
}

void LevelSteps::stepBrightnessAndSave(StepDirection direction) {
    int next = nextLevel(mSeams.settings.slot(MONITOR_BRIGHTNESS), direction, kBrightnessMax);
    if (next < 0) return;
    mSeams.settings.setSlot(MONITOR_BRIGHTNESS, next);
    mSeams.hardware.setBrightnessLevel(next);
    save("brightness", next);
}

// A failed one-key update rewrites the whole file instead.
void LevelSteps::save(const char* key, int value) {
    if (mSeams.settings.saveOne(key, value) < 0) mSeams.settings.saveAll();
}

}  // namespace powerwatch
