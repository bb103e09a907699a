// The LCD backlight level as the display driver reports it.
#pragma once

// The level of screen 0, or -1 when the driver cannot be asked.
int disp_lcd_backlight_level();
