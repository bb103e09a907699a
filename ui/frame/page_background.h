// Full-screen page backgrounds with a 500 ms cross-fade when a page's
// background changes, the page's LED colour or effect started with the
// change, and the busy animation drawn while a background job runs. The
// whole page frame, bars included, is page_frame.h's draw_back.
#pragma once

#include "screenwrapper.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

// The stored background: what the screen shows when no fade runs, or the
// picture under the fade while one runs.
struct BackgroundData {
    ZorvikSurface* surface = nullptr;  // 1280 x 720 render target, owned
    std::string name;                  // asked for last; empty: the theme's own
    uint8_t alpha = 255;               // fade level; 255 when none runs
    ~BackgroundData() { delete surface; }
};

enum { FADE_MS = 500 };

// Paints the background name (relative to the theme or absolute; empty
// for the theme's) over the whole screen. ledColor is six hex digits and
// ledEffect the path of an LED effect script, run with sh; either may be
// empty.
void draw_back_internal(std::string name, std::string ledColor, std::string ledEffect);
// The stored background, or the theme's while there is none yet.
ZorvikSurface* currentPageBackground();
// Backgrounds that failed to load are tried again after this (the
// storage changed); a theme change does it by itself.
void forgetFailedBackgrounds();

// A theme was applied: the stored background and the cached named ones
// are the old theme's; the next frame paints the new theme's at once.
void forgetPageBackgrounds();

// Runs the busy animation on the UI thread until sScanning drops. rect.y
// is the top of the dots and rect.h bounds the counter.
void drawprogress(const char* msg, SDL_Rect rect, bool showCounter);

// The wall clock the fade is timed by, in milliseconds; tests replace it.
extern unsigned long (*gBackgroundClock)();
