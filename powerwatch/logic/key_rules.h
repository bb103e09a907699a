// What one input event does: which events count as activity, the volume
// and brightness keys and combinations, and the short power press.
#pragma once

#include <cstdint>
#include <functional>

#include "display_power.h"
#include "level_steps.h"
#include "press_times.h"
#include "seams.h"

namespace powerwatch {

struct KeyEvent {
    uint16_t type;
    uint16_t code;
    int32_t value;
};

class KeyRules {
public:
    // A power release later than this after its press was a long press.
    static constexpr long kShortPressMaxMs = 1499;
    // A release this soon after a wake-up belongs to the key that woke the console.
    static constexpr long kWakeReleaseMs = 50;

    KeyRules(Seams& seams, DisplayPower& display, PressTimes& pressTimes)
        : mSeams(seams), mDisplay(display), mPressTimes(pressTimes), mSteps(seams, pressTimes) {}

    void handle(const KeyEvent& event);

    // After a device's events were dropped: the keys that `isUp` says that
    // device has and are up now, but that are still taken as held here, are
    // released without acting, so a lost release never leaves a key held.
    void releaseMissedKeys(const std::function<bool(uint16_t code)>& isUp);

private:
    bool isSmallStickMove(const KeyEvent& event);
    DisplayPowerState noteActivity(const KeyEvent& event);
    void handleKey(const KeyEvent& event, DisplayPowerState state);
    void handleVolumeKey(const KeyEvent& event, DisplayPowerState state);
    void handleShoulder(StepDirection direction);
    void handlePowerKey(const KeyEvent& event);
    void shortPowerPress(long now);

    Seams& mSeams;
    DisplayPower& mDisplay;
    PressTimes& mPressTimes;
    LevelSteps mSteps;
    int prevAbs = 0;
    bool mSelectHeld = false;
    bool mStartHeld = false;
};

}  // namespace powerwatch
