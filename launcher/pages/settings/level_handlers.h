// Value handlers over key shared memory slots: a level with its largest
// value and what applies it (backlight, LED, music, motor), the system
// volume, and the key layout. Each change is written to the slot at once;
// the page writes system.json when it closes.
#pragma once

#include "setting_handlers.h"
#include "slotctl.h"

// Applies a level that was just written to its slot; the result is not used.
using LevelCallback = int (*)(KeyShmInfo* shm, int level);

class ShmValueHandler : public ValueHandler {
public:
    // callback may be null.
    ShmValueHandler(KeyShmInfo* shm, MonitorValue slot, int max, LevelCallback callback);
    // LEFT lowers the slot while it is above 0, RIGHT raises it while below
    // the maximum; the slot and the callback get the value also when it
    // stayed (a level at its end is applied again).
    int changeValue(int key) override;
    // "level/max".
    const char* getShowValue() override;

    KeyShmInfo* mShm;
    MonitorValue mSlot;
    int mMax;
    LevelCallback mCallback;
    char mDispBuf[32];
};

// The system volume: a change also clears mute and goes to the sound cards.
class VolumeHandler : public ValueHandler {
public:
    explicit VolumeHandler(KeyShmInfo* shm) : mShm(shm), mDispBuf() {}
    int changeValue(int key) override;
    const char* getShowValue() override;

    KeyShmInfo* mShm;
    char mDispBuf[32];
};

// The face-button layout a game is started with; the launch applies it.
class KeymapHandler : public ValueHandler {
public:
    explicit KeymapHandler(KeyShmInfo* shm) : mShm(shm) {}
    int changeValue(int key) override;
    // "default", "rotate90", else "unknown", in the current language.
    const char* getShowValue() override;

    KeyShmInfo* mShm;
};
