// One step of the volume or the brightness, as the keys make them.
#pragma once

#include "press_times.h"
#include "seams.h"

namespace powerwatch {

enum StepDirection { STEP_DOWN = -1, STEP_UP = 1 };

class LevelSteps {
public:
    LevelSteps(Seams& seams, PressTimes& pressTimes) : mSeams(seams), mPressTimes(pressTimes) {}

    // Logs `message` with the volume before the step; returns the new volume,
    // or -1 at the end of the range. Slots and mixer only, nothing saved.
    int stepVolume(StepDirection direction, const char* message);
    // The same, and the new volume saved to system.json.
    void stepVolumeAndSave(StepDirection direction, const char* message, bool logSave);
    void stepBrightnessAndSave(StepDirection direction);

private:
    void save(const char* key, int value);

    Seams& mSeams;
    PressTimes& mPressTimes;
};

}  // namespace powerwatch
