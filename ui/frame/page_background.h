// Full-screen page backgrounds with a 500 ms cross-fade when a page's
// background changes, the page's LED colour or effect started with the
// change, and the busy animation drawn while a background job runs. The
// whole page frame, bars included, is page_frame.h's draw_back.
#pragma once

#include "screenwrapper.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

// What the page background shows: one picture, or one fading in over the
// picture under it. Drawn straight on the screen; only a fade stopped half
// way keeps its mix in an off-screen picture.
struct BackgroundData {
    ZorvikSurface* surface = nullptr;  // the stored half-way mix under the fade, 1280 x 720, owned; else null
    bool shown = false;                // a page background was painted since the screen or theme came
    std::string name;                  // asked for last; empty: the theme's own
    std::string under;                 // the picture under the fade when none is stored
    uint8_t alpha = 255;               // fade level; 255 when none runs
    ~BackgroundData() { delete surface; }
};

enum { FADE_MS = 500 };

// Paints the background name (relative to the theme or absolute; empty
// for the theme's) over the whole screen. ledColor is six hex digits and
// ledEffect the path of an LED effect script, run with sh; either may be
// empty.
void draw_back_internal(std::string name, std::string ledColor, std::string ledEffect);
// The same for a frame that draws its background itself (the busy
// animation): the fade and LEDs move on, nothing is drawn.
void choosePageBackground(const std::string& name, const std::string& ledColor, const std::string& ledEffect);
// The picture the page shows (under the fade while one runs), or the
// theme's while there is none yet.
ZorvikSurface* currentPageBackground();
// Paints box again with the page background's part under it.
void repaintPageBackground(const SDL_Rect& box);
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
