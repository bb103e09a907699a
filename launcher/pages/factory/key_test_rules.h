// The IO test's rules without SDL: which key pictures are lit, the held
// MENU, L and R, and the vibration motor, from keyboard and gamepad
// events. The motor's state is remembered so that it is switched only on
// a change and stopped whenever the window closes while it runs.
#pragma once

#include <functional>

// Key codes of the test: 1 A .. 15 R2, 16 power, 17 volume up, 18 volume down.
enum KeyTestKey {
    kTestKeyA = 1,
    kTestKeySelect = 10,
    kTestKeyMenu = 11,
    kTestKeyL = 12,
    kTestKeyR = 13,
    kTestKeyCount = 19
};

// Gamepad button, hat value and axis to a test key; -1 for none.
int joyButtonToKey(int button);
int joyHatToKey(int value);
int joyAxisToKey(int axis);

class KeyTestRules {
public:
    // motor(true) starts the vibration motor, motor(false) stops it.
    explicit KeyTestRules(std::function<void(bool)> motor) : mMotor(std::move(motor)) {}

    // Each returns true when the window is to close.
    void keyDown(int key);
    bool keyUp(int key);
    void axis(int key, int value);
    void hat(int value);
    void buttonDown(int button);
    bool buttonUp(int button);
    // The window closes: the motor stops when it runs.
    void close() { setMotor(false); }

    bool lit(int key) const { return key > 0 && key < kTestKeyCount && mPressed[key]; }
    bool vibrating() const { return mLHeld && mRHeld; }
    bool motorOn() const { return mMotorOn; }

private:
    void light(int key) { mPressed[key] = true; }
    void lightOnly(int key);
    void clearAll();
    void setMotor(bool on);
    void motorUnlessBothHeld();

    std::function<void(bool)> mMotor;
    bool mPressed[kTestKeyCount] = {};
    bool mMenuHeld = false, mLHeld = false, mRHeld = false;
    bool mMotorOn = false;
};

// The key most recently lit through the hat, kept across openings of the window.
extern int gHatLastKey;
