#include "settings_table.h"

namespace {

bool inRange(const SettingInfo& setting, int value) { return value >= setting.minimum && value <= setting.maximum; }

}  // namespace

int loadedSlotValue(const SettingInfo& setting, const int* number) {
    if (!number) return setting.defaultValue;
    switch (setting.kind) {
        case SETTING_RANGED:
            return inRange(setting, *number) ? *number : setting.defaultValue;
        case SETTING_SWITCH:
            return *number != 0;
        default:
            return *number;
    }
}

int stepSetting(SettingId id, int value, int direction) {
    const SettingInfo& setting = settingInfo(id);
    // Below the range is no level to step from: an unreadable slot reads -1.
    if (value < setting.minimum) return -1;
    // Widened so that no step can overflow at the ends of an int.
    long long next = static_cast<long long>(value) + direction;
    return next < setting.minimum || next > setting.maximum ? -1 : static_cast<int>(next);
}

const SettingInfo* settingOfSlot(int slot) {
    if (slot < 0) return nullptr;
    for (const SettingInfo& setting : kSettingTable) {
        if (setting.slot == slot) return &setting;
    }
    return nullptr;
}

const char* slotLabel(int slot) {
    if (slot == MONITOR_VOLUME_CHANGED) return "vol_changed";
    const SettingInfo* setting = settingOfSlot(slot);
    return setting ? setting->key : nullptr;
}
