/*
 * Passes LED settings to the animation driver by writing text and numbers to its sysfs attributes.
 * Nothing is remembered between calls, so the driver's files hold all the state. Loading goes
 * through one routine for both groups, which differ only in the paths handed to it. A load does
 * not choose an effect: that takes a separate write of the effect number.
 */
#include "led_effects.h"

#include "sysfs_attr.h"
#include "zorvik_logger.h"

#include <cstdio>

namespace {

struct LedGroupFiles {
    const char* colour;
    const char* cycles;
    const char* duration;
};

constexpr const char* kMaxScale = "/sys/class/led_anim/max_scale";
constexpr const char* kEffectM = "/sys/class/led_anim/effect_m";
constexpr const char* kEffectLR = "/sys/class/led_anim/effect_lr";
constexpr const char* kEffectEnable = "/sys/class/led_anim/effect_enable";
constexpr LedGroupFiles kGroupM = {"/sys/class/led_anim/effect_rgb_hex_m", "/sys/class/led_anim/effect_cycles_m",
                                   "/sys/class/led_anim/effect_duration_m"};
constexpr LedGroupFiles kGroupLR = {"/sys/class/led_anim/effect_rgb_hex_lr", "/sys/class/led_anim/effect_cycles_lr",
                                    "/sys/class/led_anim/effect_duration_lr"};

// Each file is written on its own, so one the driver lacks does not stop
// the others.
void loadEffect(const LedGroupFiles& group, const char* colour, int duration, int cycles) {
    // This file is shared by both groups and is written on each load, before the group's own
    // values.
    writeSysfsText(kEffectEnable, "1");
    writeSysfsText(group.colour, colour);
    writeSysfsInt(group.cycles, cycles);
    writeSysfsInt(group.duration, duration);
}

}  // namespace

extern "C" int setLEDScaleMax(int level) {
    // The cap comes before the multiplication, so a level far above the maximum cannot overflow: 7
    // gives 28, 12 counts as 10 and gives 40.
    int value = (level > LED_LEVEL_MAX ? LED_LEVEL_MAX : level) * 4;
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    tprintf("setLEDScaleMax:%s\n", text);
    writeSysfsText(kMaxScale, text);
    return value;
}

extern "C" void setLEDEffectM(int effect) { writeSysfsInt(kEffectM, effect); }

extern "C" void setLEDEffectLR(int effect) { writeSysfsInt(kEffectLR, effect); }

extern "C" void setLEDM(const char* colour, int duration, int cycles) { loadEffect(kGroupM, colour, duration, cycles); }

extern "C" void setLEDLR(const char* colour, int duration, int cycles) {
    loadEffect(kGroupLR, colour, duration, cycles);
}
