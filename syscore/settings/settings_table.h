// The settings of "/mnt/UDISK/system.json": for each its key, where the
// running system keeps it, what a stored value loads as, its default and
// its place in the file. The store, the tools, the daemons, the in-game menu
// and the settings pages all read this one table.
#pragma once

#include <climits>

#include "slotctl.h"

enum SettingKind {
    SETTING_RANGED,  // a number inside minimum..maximum; anything else loads as the default
    SETTING_SWITCH,  // any number: 0 loads as 0, any other as 1
    SETTING_NUMBER,  // any number, taken as it is
    SETTING_COLOR,   // any number, handed to its colour setter, which holds it to minimum..maximum
    SETTING_TEXT,    // a string
};

// In the order the store writes them.
enum SettingId {
    SETTING_VOL,
    SETTING_KEYMAP,
    SETTING_MUTE,
    SETTING_BGMVOL,
    SETTING_BRIGHTNESS,
    SETTING_LANGUAGE,
    SETTING_THEME,
    SETTING_HOSTAP,
    SETTING_NETPLAY,
    SETTING_WIFI,
    SETTING_CPUFREQ,
    SETTING_LEDSWITCH,
    SETTING_LEDVALUE,
    SETTING_MENUSTYLEL1,
    SETTING_MENUSTYLEL2,
    SETTING_STOREURL,
    SETTING_BLUETOOTH,
    SETTING_USENETWORKTIME,
    SETTING_24HOURCLOCK,
    SETTING_TIMEZONE,
    SETTING_RUMBLELEVEL,
    SETTING_DIMTIME,
    SETTING_COLORBRIGHTNESS,
    SETTING_COLORCONTRAST,
    SETTING_COLORTEMPERATURE,
    SETTING_COLORSATURATION,
    SETTING_COUNT
};

constexpr int kNoSlot = -1;

struct SettingInfo {
    const char* key;
    int slot;  // the key shared memory slot that holds it, or kNoSlot
    SettingKind kind;
    int minimum;
    int maximum;
    // A slot's value when its member is absent or not accepted; for every
    // setting, the value when the file cannot be used.
    int defaultValue;
};

inline constexpr SettingInfo kSettingTable[SETTING_COUNT] = {
    {"vol", MONITOR_VOLUME, SETTING_RANGED, 0, 20, 14},
    {"keymap", MONITOR_KEYMAP, SETTING_RANGED, 0, 1, 0},
    {"mute", MONITOR_MUTE, SETTING_SWITCH, 0, 1, 0},
    {"bgmvol", MONITOR_BGM_VOLUME, SETTING_RANGED, 0, 20, 10},
    {"brightness", MONITOR_BRIGHTNESS, SETTING_RANGED, 0, 10, 6},
    {"language", kNoSlot, SETTING_TEXT, 0, 0, 0},
    {"theme", kNoSlot, SETTING_TEXT, 0, 0, 0},
    {"hostap", kNoSlot, SETTING_SWITCH, 0, 1, 0},
    {"netplay", MONITOR_NETPLAY_MODE, SETTING_SWITCH, 0, 1, 0},
    {"wifi", kNoSlot, SETTING_SWITCH, 0, 1, 0},
    {"cpufreq", MONITOR_CPU_FREQ, SETTING_RANGED, 0, INT_MAX, 0},
    {"ledswitch", MONITOR_LED_SWITCH, SETTING_SWITCH, 0, 1, 1},
    {"ledvalue", MONITOR_LED_BRIGHTNESS, SETTING_NUMBER, INT_MIN, INT_MAX, 4},
    {"menustylel1", MONITOR_MENULIST_STYLE_L1, SETTING_SWITCH, 0, 1, 0},
    {"menustylel2", MONITOR_MENULIST_STYLE_L2, SETTING_SWITCH, 0, 1, 0},
    {"storeurl", kNoSlot, SETTING_TEXT, 0, 0, 0},
    {"bluetooth", kNoSlot, SETTING_SWITCH, 0, 1, 0},
    {"usenetworktime", kNoSlot, SETTING_SWITCH, 0, 1, 1},
    {"24hourclock", kNoSlot, SETTING_SWITCH, 0, 1, 1},
    {"timezone", kNoSlot, SETTING_TEXT, 0, 0, 0},
    {"rumblelevel", MONITOR_RUMBLE_LEVEL, SETTING_RANGED, 0, 5, 4},
    {"dimtime", MONITOR_DIM_TIME, SETTING_NUMBER, INT_MIN, INT_MAX, 300},
    {"colorbrightness", kNoSlot, SETTING_COLOR, 1, 10, 5},
    {"colorcontrast", kNoSlot, SETTING_COLOR, 1, 10, 5},
    {"colortemperature", kNoSlot, SETTING_COLOR, 0, 20, 10},
    {"colorsaturation", kNoSlot, SETTING_COLOR, 0, 10, 5},
};

constexpr const SettingInfo& settingInfo(SettingId id) { return kSettingTable[id]; }

// What a slot setting loads as: number is the member's integer part, or
// null when the member is absent or no number.
int loadedSlotValue(const SettingInfo& setting, const int* number);

// The one step rule of the ranged settings (volume, brightness, levels):
// value moved by direction (-1 or +1), or -1 when the step would leave the
// range or value lies below it (an unreadable slot reads -1).
int stepSetting(SettingId id, int value, int direction);
inline int stepVolume(int volume, int direction) { return stepSetting(SETTING_VOL, volume, direction); }

// The setting held in slot, or null (the volume-changed slot holds none).
const SettingInfo* settingOfSlot(int slot);
// A slot's name for listings: its setting's key, "vol_changed" for the
// volume-key hand-shake; null for a number that is no slot.
const char* slotLabel(int slot);
