/*
 * Translates gamepad input to test keys and keeps the lit keys, held keys and motor state that
 * both input kinds share. Keyboard presses add to the lit keys, while gamepad buttons replace
 * them. Releasing SELECT while MENU counts as held asks for the window to close. Motor changes all
 * pass through setMotor(), which drops repeats.
 */
#include "key_test_rules.h"

#include "zorvik_logger.h"

int gHatLastKey = -1;

namespace {

// Accepts 1 to 18, which keeps the -1 of the mapping functions out of mPressed.
bool valid(int key) { return key > 0 && key < kTestKeyCount; }

}  // namespace

int joyButtonToKey(int button) {
    // Indexed by button: 0 gives 2, 4 gives L (12), 6 gives SELECT (10) and 8 gives MENU (11).
    static const int kTable[] = {2, 1, 4, 3, 12, 13, 10, 9, 11};
    return button >= 0 && button <= 8 ? kTable[button] : -1;
}

int joyHatToKey(int value) {
    switch (value) {
        case 1:
            return 5;
        case 2:
            return 8;
        case 4:
            return 6;
        case 8:
            return 7;
        // Diagonals are sums, such as 3 for up and right, and give no key, so hat() leaves the lit
        // keys alone.
        default:
            return -1;
    }
}

int joyAxisToKey(int axis) { return axis == 2 ? 14 : axis == 5 ? 15 : -1; }

void KeyTestRules::lightOnly(int key) {
    clearAll();
    light(key);
}

void KeyTestRules::clearAll() {
    for (bool& p : mPressed) p = false;
}

void KeyTestRules::setMotor(bool on) {
    if (on == mMotorOn) return;
    mMotorOn = on;
    mMotor(on);
}

void KeyTestRules::motorUnlessBothHeld() {
    if (!(mLHeld && mRHeld)) setMotor(false);
}

void KeyTestRules::keyDown(int key) {
    if (!valid(key)) return;
    light(key);
    if (key == kTestKeyMenu) mMenuHeld = true;
    // Holding L and R from the keyboard does not start the motor by itself; the next gamepad press
    // does, even one without a test key.
    if (key == kTestKeyL) mLHeld = true;
    if (key == kTestKeyR) mRHeld = true;
    tprintf("keydown mKeyPressed[%d]=%d\n", key, 1);
}

bool KeyTestRules::keyUp(int key) {
    if (key == kTestKeyL) mLHeld = false;
    if (key == kTestKeyR) mRHeld = false;
    if (key == kTestKeySelect && mMenuHeld) return true;
    if (valid(key)) {
        clearAll();
        // Releasing another key also forgets MENU: after MENU down, A down, A up, releasing SELECT
        // no longer closes.
        mMenuHeld = false;
    }
    return false;
}

void KeyTestRules::axis(int key, int value) {
    if (!valid(key)) return;
    if (value > 0) {
        lightOnly(key);
    } else {
        clearAll();
    }
}

void KeyTestRules::hat(int value) {
    if (value == 0) {
        // Centring clears the lights only if the hat lit a key before.
        if (valid(gHatLastKey)) {
            clearAll();
            gHatLastKey = -1;
        }
        return;
    }
    const int key = joyHatToKey(value);
    if (!valid(key)) return;
    gHatLastKey = key;
    // Adds to the lit keys, so rolling from up to right without centring leaves both lit.
    light(key);
}

void KeyTestRules::buttonDown(int button) {
    const int key = joyButtonToKey(button);
    if (!valid(key)) {
        if (mLHeld && mRHeld) setMotor(true);
        return;
    }
    if (key == kTestKeyL) mLHeld = true;
    if (key == kTestKeyR) mRHeld = true;
    if (mLHeld && mRHeld) setMotor(true);
    if (key == kTestKeyMenu) mMenuHeld = true;
    lightOnly(key);
}

bool KeyTestRules::buttonUp(int button) {
    const int key = joyButtonToKey(button);
    if (!valid(key)) {
        motorUnlessBothHeld();
        return false;
    }
    if (key == kTestKeySelect && mMenuHeld) {
        // The motor stops here because this return skips the release handling below.
        setMotor(false);
        return true;
    }
    if (key == kTestKeyL || key == kTestKeyR) {
        (key == kTestKeyL ? mLHeld : mRHeld) = false;
        setMotor(false);
    } else {
        motorUnlessBothHeld();
    }
    clearAll();
    mMenuHeld = false;
    return false;
}
