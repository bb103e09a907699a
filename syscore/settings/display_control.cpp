/*
 * Drives the panel's colours, backlight and UI layer. A colour setter goes through applyColor,
 * which clamps, remembers and then writes a scaled number to a sysfs attribute, so the getters
 * answer from memory and not from the hardware. Backlight and layer requests go to the display
 * driver instead: the backlight opens it for each call, while the layer code keeps one descriptor
 * in s_disp_fd. The remembered values and that descriptor are shared without a lock, so callers on
 * several threads must take turns.
 */
#include "display_control.h"

#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "disp_driver.h"
#include "settings_table.h"
#include "sysfs_attr.h"
#include "zorvik_logger.h"

namespace {

// One colour control: where its value goes, which settings entry bounds it, and how it is
// converted for the driver.
struct ColorSetting {
    const char* attribute;
    SettingId id;  // its range and default
    // Starts as the default, so a getter called before any setter returns the default although
    // nothing has been written yet.
    int current;
    // text written = (value - offset) * scale
    int offset;
    int scale;
};

// These initialisers call settingInfo before main runs, so the settings table must be usable that
// early.
ColorSetting sColorSaturation = {"/sys/devices/virtual/disp/disp/attr/enhance_saturation", SETTING_COLORSATURATION,
                                 settingInfo(SETTING_COLORSATURATION).defaultValue, 0, 10};
// The offset makes 10 the neutral value: 10 is written as 0, 12 as (12 - 10) * 5 = 10, and 8 as
// -10, as far as the range admits them. The other three controls write ten times their value.
ColorSetting sColorTemperature = {"/sys/devices/virtual/disp/disp/attr/color_temperature", SETTING_COLORTEMPERATURE,
                                  settingInfo(SETTING_COLORTEMPERATURE).defaultValue, 10, 5};
ColorSetting sColorContrast = {"/sys/devices/virtual/disp/disp/attr/enhance_contrast", SETTING_COLORCONTRAST,
                               settingInfo(SETTING_COLORCONTRAST).defaultValue, 0, 10};
ColorSetting sColorBrightness = {"/sys/devices/virtual/disp/disp/attr/enhance_bright", SETTING_COLORBRIGHTNESS,
                                 settingInfo(SETTING_COLORBRIGHTNESS).defaultValue, 0, 10};

const int kUiLayerChannel = 1;
const int kNoDescriptor = -1;
int s_disp_fd = kNoDescriptor;

void applyColor(ColorSetting& setting, int value) {
    const SettingInfo& range = settingInfo(setting.id);
    if (value < range.minimum) value = range.minimum;
    if (value > range.maximum) value = range.maximum;
    // Remembered even when the attribute is missing.
    setting.current = value;
    // Uses the clamped value, so the attribute and the getter agree on what was asked for.
    writeSysfsInt(setting.attribute, (value - setting.offset) * setting.scale);
}

}  // namespace

extern "C" {

void setSaturation(int saturation) { applyColor(sColorSaturation, saturation); }
// Restoring is an ordinary set of the default, so it also changes what the getter returns.
void restoreSaturation(void) { applyColor(sColorSaturation, settingInfo(sColorSaturation.id).defaultValue); }
int getSaturation(void) { return sColorSaturation.current; }

void setColorTemperature(int temperature) { applyColor(sColorTemperature, temperature); }
void restoreColorTemperature(void) { applyColor(sColorTemperature, settingInfo(sColorTemperature.id).defaultValue); }
int getColorTemperature(void) { return sColorTemperature.current; }

void setContrast(int contrast) { applyColor(sColorContrast, contrast); }
void restoreContrast(void) { applyColor(sColorContrast, settingInfo(sColorContrast.id).defaultValue); }
int getContrast(void) { return sColorContrast.current; }

void setColorBrightness(int brightness) { applyColor(sColorBrightness, brightness); }
void restoreColorBrightness(void) { applyColor(sColorBrightness, settingInfo(sColorBrightness.id).defaultValue); }
int getColorBrightness(void) { return sColorBrightness.current; }

int setLCDBrightness(int level) {
    const SettingInfo& range = settingInfo(SETTING_BRIGHTNESS);
    if (level < range.minimum) level = range.minimum;
    if (level > range.maximum) level = range.maximum;
    // Multiplies before dividing to keep the integer steps: with a maximum of 10, level 7 gives
    // 1512 / 10 = 151, plus 4 is 155, where 7 / 10 first would give 0. The added 4 keeps level 0
    // off raw 0, which turns the backlight off. The maximum must not be 0.
    return setLCDKernelBrightness(level * 216 / range.maximum + 4);
}

int setLCDKernelBrightness(int raw) {
    int fd = dispOpen();
    if (fd < 0) {
        // Saved before logging, as errno is read twice and the log call may change it.
        int error = errno;
        tprintf("open /dev/disp fail: %d, %s\n", error, strerror(error));
        return -1;
    }
    tprintf("setLCDBrightness %d\n", raw);
    int result = 0;
    // The raw level travels as its sign-extended machine word.
    if (dispRequest(fd, DISP_LCD_SET_BRIGHTNESS, static_cast<unsigned long>(static_cast<long>(raw)), 0, 0) != 0) {
        int error = errno;
        tprintf("ioctl error: %d, %s\n", error, strerror(error));
        result = -1;
    }
    close(fd);
    return result;
}

int getLCDKernelBrightness(void) { return dispBacklightLevel(); }

int disp2_ui_transparent(int enableTransparent) {
    // Opened once and kept for the process's life; retried after a failure.
    if (s_disp_fd < 0) s_disp_fd = dispOpen();
    if (s_disp_fd < 0) return -1;

    disp_layer_config config;
    // Channel and layer number tell the driver which record to fill in; the rest starts as zero
    // rather than stack garbage.
    memset(&config, 0, sizeof config);
    config.channel = kUiLayerChannel;
    config.layer_id = 0;
    // The request takes its arguments as machine words, so the record travels as an address; the
    // same record serves the read, the change and the read after it.
    unsigned long record = reinterpret_cast<unsigned long>(&config);
    // Without the driver's current record a set would clear the layer.
    if (dispRequest(s_disp_fd, DISP_LAYER_GET_CONFIG, record, 1, 0) < 0) return -1;
    // Mode 0 takes alpha from the pixels and mode 1 takes the single value below, where 255 is
    // opaque. The other fields go back as the driver gave them.
    config.info.alpha_mode = enableTransparent ? 0 : 1;
    config.info.alpha_value = 255;
    dispRequest(s_disp_fd, DISP_LAYER_SET_CONFIG, record, 1, 0);
    return dispRequest(s_disp_fd, DISP_LAYER_GET_CONFIG, record, 1, 0) < 0 ? -1 : 0;
}

void changeBL2PWMMode(void) {}

}  // extern "C"
