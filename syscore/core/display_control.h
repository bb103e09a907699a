// Panel colour enhancement, LCD backlight and the UI layer's alpha, driven
// through the display engine driver and its sysfs attributes.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Colour setters clamp, remember the value and push it to the driver's
// attribute; the getters return the remembered value.
void setSaturation(int saturation);  // 0..10, default 5
void restoreSaturation(void);
int getSaturation(void);
void setColorTemperature(int temperature);  // 0..20, default 10
void restoreColorTemperature(void);
int getColorTemperature(void);
void setContrast(int contrast);  // 1..10, default 5
void restoreContrast(void);
int getContrast(void);
void setColorBrightness(int brightness);  // 1..10, default 5
void restoreColorBrightness(void);
int getColorBrightness(void);

// Level 0..10 maps to raw level * 216 / 10 + 4 (4..220).
int setLCDBrightness(int level);
// Raw level; 0 switches the backlight off. 0, or -1 when "/dev/disp" does
// not open or the driver refuses.
int setLCDKernelBrightness(int raw);
// The raw level, or -1.
int getLCDKernelBrightness(void);

// Non-zero: per-pixel alpha, so a video layer below shows through;
// 0: one opaque global alpha. Returns 0, or -1 when the layer could not
// be read (nothing is then sent).
int disp2_ui_transparent(int enableTransparent);
void changeBL2PWMMode(void);

#ifdef __cplusplus
}
#endif
