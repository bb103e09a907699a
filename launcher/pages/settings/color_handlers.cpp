/*
 * Gives the colour rows one shared behaviour: the base class steps and shows a value through a
 * getter and a setter, and each subclass only supplies its setting id and that pair. No copy of
 * the value is kept, so a step starts from what the getter returns.
 */
#include "color_handlers.h"

#include "display_control.h"
#include "zorvik_event.h"

#include <cstdio>

ColorHandler::ColorHandler(SettingId setting, int (*get)(), void (*set)(int))
    : mSetting(setting), mGet(get), mSet(set), mDispBuf() {}

int ColorHandler::changeValue(int key) {
    // Other keys leave before the setter, so they cause no write.
    if (key != KEY_LEFT && key != KEY_RIGHT) return 1;
    // The setter holds the value to the range.
    mSet(mGet() + (key == KEY_LEFT ? -1 : 1));
    return 1;
}

const char* ColorHandler::getShowValue() {
    // A value of 12 with a maximum of 20 shows as "12/20".
    snprintf(mDispBuf, sizeof mDispBuf, "%d/%d", mGet(), settingInfo(mSetting).maximum);
    return mDispBuf;
}

ColorContrastHandler::ColorContrastHandler() : ColorHandler(SETTING_COLORCONTRAST, getContrast, setContrast) {}

ColorSaturationHandler::ColorSaturationHandler()
    : ColorHandler(SETTING_COLORSATURATION, getSaturation, setSaturation) {}

ColorTemperatureHandler::ColorTemperatureHandler()
    : ColorHandler(SETTING_COLORTEMPERATURE, getColorTemperature, setColorTemperature) {}

ColorBrightnessHandler::ColorBrightnessHandler()
    : ColorHandler(SETTING_COLORBRIGHTNESS, getColorBrightness, setColorBrightness) {}
