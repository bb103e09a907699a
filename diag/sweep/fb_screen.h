// fbsweep's own framebuffer work on "/dev/fb0": query, map, clear, pan.
#pragma once

#include <linux/fb.h>

#include <cstddef>
#include <cstdint>

extern int s_fb_fd;          // -1 while closed
extern uint8_t* fb_mem;      // the mapping
extern size_t screen_width;  // bytes mapped
extern int lcd_width, lcd_height;
extern fb_var_screeninfo s_vinfo;

// Opens and queries the framebuffer, maps its first 1280 x 720 page of
// 32-bit pixels (less when its memory is smaller) and clears it. 0, or -1
// after its message with the device closed.
int lcd_fb_init();
// Pans the display to the first page; -1 when it is refused or closed.
int lcd_fb_pan_first_page();
void lcd_fb_uninit();
