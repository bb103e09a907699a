// Panel colour enhancement, LCD backlight and the UI layer's alpha, driven
// through the display engine driver and its sysfs attributes.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Colour setters clamp to the setting's range (settings_table.h), remember
// the value and push it to the driver's attribute; the restorers set the
// default; the getters return the remembered value.
void setSaturation(int saturation);
void restoreSaturation(void);
int getSaturation(void);
void setColorTemperature(int temperature);
void restoreColorTemperature(void);
int getColorTemperature(void);
void setContrast(int contrast);
void restoreContrast(void);
int getContrast(void);
void setColorBrightness(int brightness);
void restoreColorBrightness(void);
int getColorBrightness(void);

// A brightness level (held to its setting's range, 0..max) maps to the raw
// level * 216 / max + 4 (4..220).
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
