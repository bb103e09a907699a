// Drawing UTF-8 text with SDL2_ttf, through a cache of rendered textures.
#pragma once

#include "screenwrapper.h"

#include <SDL2/SDL_ttf.h>

// Alignment codes of DrawString: 0 top-left, 1 centred, 3 left and
// vertically centred, 4 right and vertically centred, others top-right.
enum TextAlign {
    ALIGN_TOP_LEFT = 0,
    ALIGN_CENTER = 1,
    ALIGN_TOP_RIGHT = 2,
    ALIGN_LEFT_MIDDLE = 3,
    ALIGN_RIGHT_MIDDLE = 4
};

// The cached texture of text; the cache owns it. Null for a null font or
// text, or a text that renders to nothing.
ZorvikSurface* getCachedSurface(TTF_Font* font, const char* text, SDL_Color color, bool shadow);
// Forgets every cached text; call whenever fonts are closed or reopened,
// since entries name their font by its address.
void clearTextCache();

// One line aligned in rect; the text's width, 0 when nothing was drawn.
int DrawString(TTF_Font* font, SDL_Rect rect, const char* text, SDL_Color color, int align, bool shadow);
// Lines split at "\n" (empty lines dropped), stacked in rect. Returns 0.
int DrawStringLines(TTF_Font* font, SDL_Rect& rect, const char* text, SDL_Color& color, int align);
// Lines split at "\n", each centred, spacing pixels apart. Returns 0.
int DrawStringLinesSpacing(TTF_Font* font, SDL_Rect& rect, const char* text, int spacing, SDL_Color& color);
// One centred line whose bytes hlStart..hlStart+hlLen are drawn in the
// warm red of kWarnColor (signal_colours.h); the total width drawn. Renders every time (test pages only).
int draw_string2(TTF_Font* font, SDL_Rect rect, const char* text, SDL_Color color, int hlStart, int hlLen);
// 0 when text fits showlen pixels, else how many leading code points fit.
int getTruncateLen(TTF_Font* font, const char* text, int showlen);
