// The settings table: one setting per key and per slot, what stored
// numbers load as, and the step rule of the levels.
#include "settings_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Walks the whole table once and collects keys and slots in sets, where a failed insert reveals a
// duplicate.
TEST(SettingsTable, EveryKeyOnceAndEveryStoredSlotOnce) {
    std::set<std::string> keys;
    std::set<int> slots;
    for (const SettingInfo& setting : kSettingTable) {
        EXPECT_TRUE(keys.insert(setting.key).second) << setting.key;
        // Settings without a slot share the value kNoSlot, so they are kept out of the duplicate
        // check.
        if (setting.slot != kNoSlot) {
            EXPECT_TRUE(slots.insert(setting.slot).second) << setting.key;
        }
        EXPECT_LE(setting.minimum, setting.maximum) << setting.key;
        // Only these two kinds must have their default inside the bounds; for the others just the
        // order of the bounds is checked.
        if (setting.kind == SETTING_RANGED || setting.kind == SETTING_COLOR) {
            EXPECT_GE(setting.defaultValue, setting.minimum) << setting.key;
            EXPECT_LE(setting.defaultValue, setting.maximum) << setting.key;
        }
    }
    // Thirteen of the fourteen slots are stored; the volume-key hand-shake is not.
    EXPECT_EQ(slots.size(), 13u);
    EXPECT_EQ(slots.count(MONITOR_VOLUME_CHANGED), 0u);
    EXPECT_EQ(settingOfSlot(MONITOR_VOLUME_CHANGED), nullptr);
    EXPECT_STREQ(slotLabel(MONITOR_VOLUME_CHANGED), "vol_changed");
    EXPECT_EQ(slotLabel(MONITOR_VALUE_MAX), nullptr);
    EXPECT_EQ(slotLabel(-1), nullptr);
}

// A ranged value outside its bounds takes the default, not the nearest bound: a volume of 21 loads
// as 14. A switch turns 5 into 1, while the dim time and LED value rows keep -1 and 99 as stored.
TEST(SettingsTable, StoredNumbersLoadByKind) {
    struct Case {
        SettingId id;
        // Null stands for a setting that has no stored number and so loads its default.
        const int* number;
        int loaded;
    };
    const int minusOne = -1, minusThree = -3, zero = 0, five = 5, six = 6, seven = 7, twentyOne = 21, big = 99;
    const Case cases[] = {
        {SETTING_VOL, &seven, 7},        {SETTING_VOL, &twentyOne, 14},    {SETTING_VOL, &minusOne, 14},
        {SETTING_VOL, nullptr, 14},      {SETTING_RUMBLELEVEL, &six, 4},   {SETTING_CPUFREQ, &minusThree, 0},
        {SETTING_MUTE, &five, 1},        {SETTING_MUTE, &zero, 0},         {SETTING_LEDSWITCH, nullptr, 1},
        {SETTING_DIMTIME, &zero, 0},     {SETTING_DIMTIME, &minusOne, -1}, {SETTING_LEDVALUE, &big, 99},
        {SETTING_DIMTIME, nullptr, 300}, {SETTING_BRIGHTNESS, nullptr, 6}, {SETTING_BGMVOL, nullptr, 10},
    };
    for (const Case& c : cases) {
        // The failure text shows 12345 where the row has a null pointer.
        EXPECT_EQ(loadedSlotValue(settingInfo(c.id), c.number), c.loaded)
            << settingInfo(c.id).key << " " << (c.number ? *c.number : 12345);
    }
}

TEST(SettingsTable, LevelsStepInsideTheirRange) {
    struct Case {
        SettingId id;
        int value;
        int direction;
        // The stepped value, or -1 when no step is possible.
        int next;
    };
    // The result of the step must lie in the range, not the start: volume 21 may go down to 20,
    // but 25 would only reach 24 and is refused. A start of -1 is refused even upwards, and
    // INT_MAX must not overflow.
    const Case cases[] = {
        {SETTING_VOL, 5, -1, 4},           {SETTING_VOL, 5, 1, 6},          {SETTING_VOL, 0, -1, -1},
        {SETTING_VOL, 20, 1, -1},          {SETTING_VOL, 21, -1, 20},       {SETTING_VOL, 25, -1, -1},
        {SETTING_VOL, -1, 1, -1},          {SETTING_BRIGHTNESS, 10, 1, -1}, {SETTING_BRIGHTNESS, 0, 1, 1},
        {SETTING_CPUFREQ, INT_MAX, 1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stepSetting(c.id, c.value, c.direction), c.next)
            << settingInfo(c.id).key << " " << c.value << " " << c.direction;
    }
    EXPECT_EQ(stepVolume(19, 1), 20);
}

}  // namespace
