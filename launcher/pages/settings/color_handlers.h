// The panel colour rows: contrast, saturation, colour temperature and
// exposure. The services library keeps each value and writes it to the
// display driver's attribute; its setter holds it to the setting's range.
#pragma once

#include "setting_handlers.h"
#include "settings_table.h"

class ColorHandler : public ValueHandler {
public:
    ColorHandler(SettingId setting, int (*get)(), void (*set)(int));
    // One step; at the range's end the setter runs all the same, so the
    // attribute is written again.
    int changeValue(int key) override;
    // "value/maximum".
    const char* getShowValue() override;

    SettingId mSetting;
    int (*mGet)();
    void (*mSet)(int);
    char mDispBuf[64];
};

class ColorContrastHandler : public ColorHandler {
public:
    ColorContrastHandler();
};

class ColorSaturationHandler : public ColorHandler {
public:
    ColorSaturationHandler();
};

class ColorTemperatureHandler : public ColorHandler {
public:
    ColorTemperatureHandler();
};

class ColorBrightnessHandler : public ColorHandler {
public:
    ColorBrightnessHandler();
};
