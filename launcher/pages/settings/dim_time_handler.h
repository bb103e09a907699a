// The Lock Screen Time row: how long the console waits idle before it dims,
// stepped through Never, 2, 5, 10, 15 and 30 minutes. The key monitor reads
// the slot on every pass; 0 or less there means never.
#pragma once

#include "setting_handlers.h"
#include "slotctl.h"

// The next value of the cycle for KEY_LEFT or KEY_RIGHT, in seconds; -1 is
// Never. A value off the cycle (180 s from system.json) becomes Never.
int nextDimTime(int seconds, int key);

class DimTimeHandler : public ValueHandler {
public:
    explicit DimTimeHandler(KeyShmInfo* shm) : mShm(shm), mDispBuf() {}
    int changeValue(int key) override;
    // "Never", or "%d Minutes" of the whole minutes.
    const char* getShowValue() override;

    KeyShmInfo* mShm;
    char mDispBuf[128];
};
