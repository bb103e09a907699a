// LED animation driver: effect selection and effect loading for the LED
// groups M and LR, and the maximum brightness of all LEDs.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// The brightest LED level; the driver's scale is 4 x level.
enum { LED_LEVEL_MAX = 10 };

// Writes 4 x level (levels above LED_LEVEL_MAX count as LED_LEVEL_MAX) to
// the driver and returns it, also when the driver file does not open.
int setLEDScaleMax(int level);
void setLEDEffectM(int effect);
void setLEDEffectLR(int effect);
// Load a colour, duration and cycle count into a group; a caller selects
// the effect afterwards to show it.
void setLEDM(const char* colour, int duration, int cycles);
void setLEDLR(const char* colour, int duration, int cycles);

#ifdef __cplusplus
}
#endif
