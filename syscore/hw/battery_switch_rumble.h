// Battery and charger state of the power chip, the function switch and the
// vibration motor, each read or written straight from its attribute.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Battery capacity in percent as the driver gives it; 0 when unreadable.
int readBatteryADC(void);
// The same, but -1 when the capacity cannot be read, so that a caller can
// tell a missing reading from an empty battery.
int readBatteryCapacity(void);
// Battery temperature in tenths of a degree Celsius; 0 when unreadable.
int readBatteryTemperature(void);
// 1 while external power is connected, else 0.
int isUsbOnline(void);
// 1 while the battery charges, else 0.
int ischarging(void);
// The function switch's GPIO level; -1 (and a log line) when unreadable.
int readDIPSwitchValue(void);
// Motor strength for a rumble level, 0 the weakest (not off).
void setRumbleLevel(int level);
// Motor on (non-zero) or off.
void rumbleOnOff(int on);
// Kept for callers of the library; the radio needs no switching here.
void wifiHWOnOff(void);

#ifdef __cplusplus
}

// The motor's power line attribute, for a program that switches it itself
// and names the file it could not open.
const char* motorPowerAttribute();
#endif
