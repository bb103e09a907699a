// Key shared memory: the live copy of fourteen settings that every process
// of the console sees at once, one System V block guarded by a robust
// process-shared mutex.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Slot indexes; settings_table.h names the system.json key behind each.
typedef uint32_t MonitorValue;
enum {
    MONITOR_VOLUME = 0,
    MONITOR_BRIGHTNESS = 1,
    MONITOR_KEYMAP = 2,
    MONITOR_MUTE = 3,
    MONITOR_VOLUME_CHANGED = 4,  // not stored; volume-key hand-shake
    MONITOR_BGM_VOLUME = 5,
    MONITOR_NETPLAY_MODE = 6,
    MONITOR_CPU_FREQ = 7,
    MONITOR_LED_SWITCH = 8,
    MONITOR_MENULIST_STYLE_L1 = 9,
    MONITOR_LED_BRIGHTNESS = 10,
    MONITOR_MENULIST_STYLE_L2 = 11,
    MONITOR_RUMBLE_LEVEL = 12,
    MONITOR_DIM_TIME = 13,
    MONITOR_VALUE_MAX = 14  // number of slots
};

// One process's handle of the block. id < 0 or addr == (void*)-1 marks it
// unattached; every handle goes through InitKeyShm before any other call.
typedef struct _KeyShmInfo {
    int id;
    void* addr;
} KeyShmInfo;

// Attaches the block, creating it (zero-filled, with its mutex) when it
// does not exist yet. Returns the shared-memory id, or -1.
int InitKeyShm(KeyShmInfo* info);
// 0, -1 for an unusable handle or key, else the mutex unlock's error.
int SetKeyShm(KeyShmInfo* info, MonitorValue key, int value);
// The slot's value; -1 for an unusable handle or key.
int GetKeyShm(KeyShmInfo* info, MonitorValue key);
// The detach call's result; -1 for an unusable handle.
int UninitKeyShm(KeyShmInfo* info);

// True when info went through a successful InitKeyShm.
static inline int isKeyShmAttached(const KeyShmInfo* info) { return info && info->id >= 0 && info->addr != (void*)-1; }

#ifdef __cplusplus
}
#endif
