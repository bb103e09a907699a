// The rows of the Date And Time page: the remembered zone and the edited
// time, which only show, and the switches of the 24-hour clock and of
// the network time service.
#pragma once

#include "setting_handlers.h"

class DateTimeMenu;

// The zone name, or "Default" while none is remembered.
class TimeZoneReader : public ValueHandler {
public:
    int changeValue(int key) override;
    const char* getShowValue() override;
};

// gEditedTime as "%m/%d/%Y %H:%M:%S".
class DateTimeReader : public ValueHandler {
public:
    int changeValue(int key) override;
    const char* getShowValue() override;

private:
    char mDispBuf[128] = "";
};

// The status bar's clock shows hours after 12 minus 12 while it is off.
class HourFormatSwitch : public SwitchHandler {
public:
    bool getValue() override;
    int setValue(bool on) override;
};

// On: "sysntpd enable", then "ntpd restart"; off: "sysntpd disable", then
// "ntpd stop". The page then shows or hides its Set Date row, once the
// key has been handled: the rebuild deletes this handler with its row.
class NeteworkTimeSwitch : public SwitchHandler {
public:
    explicit NeteworkTimeSwitch(DateTimeMenu* menu) : mMenu(menu) {}
    bool getValue() override;
    int setValue(bool on) override;

    DateTimeMenu* mMenu;  // not owned
};
