// The navigation bar across the top of a page (title or logo, device
// status icons) and the hint bar across the bottom (button hints, clock).
// What the bar shows of the device comes from gStatusBarSources.
#pragma once

#include "screenwrapper.h"
#include "ui_hooks.h"
#include "window_types.h"

#include <SDL2/SDL.h>

#include <cstddef>

// Pending volume-change click; 0 when none was ever started.
extern SDL_TimerID gVolumePlayTimer;

// icon unscaled and centred in the 33 x 32 box at box's corner.
void draw_bar_icon(const SDL_Rect& box, const char* icon);
// One hint at x; its width (icon, gap, label), 0 when icon is null.
int draw_stat_icon_item_left(ZorvikSurface* icon, int x, const char* label);
// The clock text of hour:minute ("%02d:%02d") and its "AM"/"PM".
void formatStatClock(int hour, int minute, int use24Hour, char* text, size_t size, const char** halfDay);
// The clock; the width of "AM"/"PM", the gap and the time.
int draw_stat_time();
// The battery group at the right end; the width it takes from x 1256.
int draw_battery_icon();
// A null title or "ZORVIK" (any case) shows the logo.
void draw_nav_bar(const char* title);
void draw_stat_bar_style1(int windowType);
// Timer callback: plays the key click once; returns 0.
unsigned global_play_set_sound(unsigned interval, void* param);
