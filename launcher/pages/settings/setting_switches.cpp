/*
 * Keeps each switch as 0 or 1 in its slot; the LED switch also updates the LED scale at once.
 */
#include "setting_switches.h"

#include "led_effects.h"

bool LEDSwitch::getValue() { return GetKeyShm(mShm, MONITOR_LED_SWITCH) != 0; }

int LEDSwitch::setValue(bool on) {
    SetKeyShm(mShm, MONITOR_LED_SWITCH, on ? 1 : 0);
    // Switching off leaves the brightness slot alone, so switching on brings the same level back.
    setLEDScaleMax(on ? GetKeyShm(mShm, MONITOR_LED_BRIGHTNESS) : 0);
    return 1;
}

bool NetplaySwitch::getValue() { return GetKeyShm(mShm, MONITOR_NETPLAY_MODE) != 0; }

int NetplaySwitch::setValue(bool on) {
    SetKeyShm(mShm, MONITOR_NETPLAY_MODE, on ? 1 : 0);
    return 1;
}
