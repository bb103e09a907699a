/*
 * Steps levels that live in shared memory and shows them as text. A handler reads its slot afresh
 * for each key and each display, so a change made elsewhere is picked up. Left and right keys
 * store the stepped value, then apply it where something must follow; other keys change nothing.
 */
#include "level_handlers.h"

#include "audio_volume.h"
#include "langutil.h"
#include "settings_table.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <cstdio>

namespace {

// One step down to 0 or up to max; a value at its end stays.
int stepWithin(int value, int key, int max) {
    // Callers let only the two step keys through, so what is not left is right. A value already
    // above max is not pulled down: with max 10, 12 stays at 12 on RIGHT and becomes 11 on LEFT.
    if (key == KEY_LEFT) return value > 0 ? value - 1 : value;
    return value < max ? value + 1 : value;
}

bool isStepKey(int key) { return key == KEY_LEFT || key == KEY_RIGHT; }

}  // namespace

ShmValueHandler::ShmValueHandler(KeyShmInfo* shm, MonitorValue slot, int max, LevelCallback callback)
    : mShm(shm), mSlot(slot), mMax(max), mCallback(callback), mDispBuf() {}

int ShmValueHandler::changeValue(int key) {
    tprintf("%p ShmValueHandler::changeValue %d\n", static_cast<void*>(this), key);
    if (!isStepKey(key)) return 1;
    const int value = stepWithin(GetKeyShm(mShm, mSlot), key, mMax);
    SetKeyShm(mShm, mSlot, value);
    // Runs after the slot is written, since a callback may read the level from there instead of
    // from its argument, as set_rumble_level does.
    if (mCallback) mCallback(mShm, value);
    return 1;
}

const char* ShmValueHandler::getShowValue() {
    snprintf(mDispBuf, sizeof mDispBuf, "%d/%d", GetKeyShm(mShm, mSlot), mMax);
    return mDispBuf;
}

int VolumeHandler::changeValue(int key) {
    if (!isStepKey(key)) return 1;
    const int old = GetKeyShm(mShm, MONITOR_VOLUME);
    const int value = stepWithin(old, key, settingInfo(SETTING_VOL).maximum);
    tprintf(key == KEY_LEFT ? "val %d-> %d" : "val %d -> %d", old, value);
    SetKeyShm(mShm, MONITOR_VOLUME, value);
    // Happens at the ends of the range as well, so RIGHT at the maximum still clears mute.
    SetKeyShm(mShm, MONITOR_MUTE, 0);
    sunxi_set_volume(GetKeyShm(mShm, MONITOR_VOLUME));
    return 1;
}

const char* VolumeHandler::getShowValue() {
    snprintf(mDispBuf, sizeof mDispBuf, "%d/%d", GetKeyShm(mShm, MONITOR_VOLUME), settingInfo(SETTING_VOL).maximum);
    return mDispBuf;
}

int KeymapHandler::changeValue(int key) {
    if (isStepKey(key)) {
        // Only the slot changes; there is nothing to apply while the menu is open.
        SetKeyShm(mShm, MONITOR_KEYMAP,
                  stepWithin(GetKeyShm(mShm, MONITOR_KEYMAP), key, settingInfo(SETTING_KEYMAP).maximum));
    }
    return 1;
}

const char* KeymapHandler::getShowValue() {
    switch (GetKeyShm(mShm, MONITOR_KEYMAP)) {
        case 0:
            return getLangStr(STRING_KEYMAP_DEFAULT);
        case 1:
            return getLangStr(STRING_KEYMAP_ROTATE90);
        // The slot may hold a number without a name, and the row must still show some text.
        default:
            return getLangStr(STRING_UNKNOWN);
    }
}
