#include "key_rules.h"

#include <linux/input.h>

#include "device_paths.h"

namespace powerwatch {
namespace {

// Stick noise of the virtual gamepad that is no user activity.
constexpr int kStickRestMax = 9999;
constexpr int kStickJitterMax = 999;

bool isStickAxis(uint16_t code) { return code == ABS_X || code == ABS_Y || code == ABS_RX || code == ABS_RY; }

// In 64 bits: two axis values can lie more than 2^31 apart.
int64_t distance(int64_t from, int64_t to) { return to > from ? to - from : from - to; }

// The keys whose press times the repeat thread acts on.
const struct {
    uint16_t code;
    PressKey key;
} kTimedKeys[] = {{KEY_VOLUMEDOWN, PRESS_VOLUME_DOWN}, {KEY_VOLUMEUP, PRESS_VOLUME_UP}, {KEY_POWER, PRESS_POWER}};

}  // namespace

void KeyRules::handle(const KeyEvent& event) {
    if (event.type == EV_SYN) return;
    if (event.type == EV_ABS && isSmallStickMove(event)) return;
    if (event.code == KEY_POWER) {
        if (event.type == EV_KEY) handlePowerKey(event);
        return;
    }
    DisplayPowerState state = noteActivity(event);
    if (event.type == EV_KEY) handleKey(event, state);
}

bool KeyRules::isSmallStickMove(const KeyEvent& event) {
    bool small = isStickAxis(event.code) &&
                 (distance(0, event.value) <= kStickRestMax || distance(prevAbs, event.value) <= kStickJitterMax);
    prevAbs = event.value;
    return small;
}

void KeyRules::releaseMissedKeys(const std::function<bool(uint16_t code)>& isUp) {
    if (mSelectHeld && isUp(BTN_SELECT)) {
        mSelectHeld = false;
        logf(mSeams.log, "select_pressed %d\n", mSelectHeld);
    }
    if (mStartHeld && isUp(BTN_START)) {
        mStartHeld = false;
        logf(mSeams.log, "start_pressed %d\n", mStartHeld);
    }
    for (const auto& timed : kTimedKeys) {
        if (isUp(timed.code)) mPressTimes.clear(timed.key);
    }
}

DisplayPowerState KeyRules::noteActivity(const KeyEvent& event) {
    DisplayPowerState state = mDisplay.state().noteActivity(mSeams.clock.nowMs()).state;
    if (state == DISPLAY_DIMMED) {
        logf(mSeams.log, "key %d %s , quit dimmed state\n", event.code, event.value ? "down" : "up");
        mDisplay.undim();
    } else {
        logf(mSeams.log, "key %d %d %d , postpone dimmed state\n", event.type, event.code, event.value);
    }
    return state;
}

void KeyRules::handleKey(const KeyEvent& event, DisplayPowerState state) {
    if (event.code == KEY_VOLUMEDOWN || event.code == KEY_VOLUMEUP) {
        handleVolumeKey(event, state);
        return;
    }
    if (state == DISPLAY_OFF) return;
    bool pressed = event.value != 0;
    switch (event.code) {
        case BTN_TL:
            if (pressed) handleShoulder(STEP_DOWN);
            break;
        case BTN_TR:
            if (pressed) handleShoulder(STEP_UP);
            break;
        case BTN_SELECT:
            mSelectHeld = pressed;
            logf(mSeams.log, "select_pressed %d\n", mSelectHeld);
            break;
        case BTN_START:
            mStartHeld = pressed;
            logf(mSeams.log, "start_pressed %d\n", mStartHeld);
            break;
        default:
            break;
    }
}

// A release always clears the press time, so a release missed while the
// LCD was off or the key test ran cannot leave the key repeating.
void KeyRules::handleVolumeKey(const KeyEvent& event, DisplayPowerState state) {
    bool up = event.code == KEY_VOLUMEUP;
    PressKey key = up ? PRESS_VOLUME_UP : PRESS_VOLUME_DOWN;
    if (event.value == 0) {
        mPressTimes.clear(key);
        return;
    }
    if (state == DISPLAY_OFF || mSeams.flags.exists(kKeyTestFlag)) return;
    if (up) {
        mSteps.stepVolumeAndSave(STEP_UP, "a volume up %d\n", true);
    } else {
        mSteps.stepVolumeAndSave(STEP_DOWN, "volume down %d\n", false);
    }
    mPressTimes.record(key, mSeams.clock.nowMs());
}

void KeyRules::handleShoulder(StepDirection direction) {
    bool up = direction == STEP_UP;
    if (mSelectHeld) {
        mSteps.stepVolumeAndSave(direction, up ? "volume up %d\n" : "volume down %d\n", false);
    } else if (mStartHeld) {
        logf(mSeams.log, up ? "brightness up\n" : "brightness down\n");
        mSteps.stepBrightnessAndSave(direction);
    }
}

void KeyRules::handlePowerKey(const KeyEvent& event) {
    bool keyTest = mSeams.flags.exists(kKeyTestFlag);
    if (event.value == 0 && keyTest) {
        mPressTimes.clear(PRESS_POWER);
        return;
    }
    if (keyTest) return;
    logf(mSeams.log, "powerwatch power value %d\n", event.value);
    if (event.value != 0) {
        mPressTimes.record(PRESS_POWER, mSeams.clock.nowMs());
        return;
    }
    long pressedAt = mPressTimes.take(PRESS_POWER);
    long now = mSeams.clock.nowMs();
    // Long presses acted while held; a release without a press does nothing.
    if (pressedAt == 0 || now - pressedAt > kShortPressMaxMs) return;
    shortPowerPress(now);
}

void KeyRules::shortPowerPress(long now) {
    DisplaySnapshot seen = mDisplay.state().noteActivity(now);
    if (seen.state == DISPLAY_OFF) {
        logf(mSeams.log, "power key up, turn on lcd\n");
        mDisplay.lcdOnByPowerKey();
    } else if (now - seen.lastWake <= kWakeReleaseMs) {
        logf(mSeams.log, "power key up have been ignored, now(%ld)-lastwake(%ld)=%ld\n", now, seen.lastWake,
             now - seen.lastWake);
    } else {
        logf(mSeams.log, "power key up, turn off lcd\n");
        mDisplay.lcdOffByPowerKey();
    }
}

}  // namespace powerwatch
