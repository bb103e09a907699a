/*
 * Repaints the whole surface for each picture, so no earlier bar stays behind.
 */
#include "bar_paint.h"

void sweep_colour(int loop, Uint8& r, Uint8& g, Uint8& b) {
    static const Uint8 kColours[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // Needs loop at 0 or more; 4 gives row 1, green.
    const Uint8* c = kColours[loop % 3];
    r = c[0];
    g = c[1];
    b = c[2];
}

void paint_bar(SDL_Surface* surface, SDL_Rect* rect, Uint8 r, Uint8 g, Uint8 b) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    SDL_FillRect(surface, rect, SDL_MapRGB(surface->format, r, g, b));
}
