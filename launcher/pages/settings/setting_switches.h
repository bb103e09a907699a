// Switch rows over key shared memory slots: the LEDs, and netplay (a game
// started while it is on is started as a netplay host).
#pragma once

#include "setting_handlers.h"
#include "slotctl.h"

class LEDSwitch : public SwitchHandler {
public:
    explicit LEDSwitch(KeyShmInfo* shm) : mShm(shm) {}
    bool getValue() override;
    // The LED scale follows: the brightness level when on, 0 when off.
    int setValue(bool on) override;

    KeyShmInfo* mShm;
};

class NetplaySwitch : public SwitchHandler {
public:
    explicit NetplaySwitch(KeyShmInfo* shm) : mShm(shm) {}
    bool getValue() override;
    int setValue(bool on) override;

    KeyShmInfo* mShm;
};
