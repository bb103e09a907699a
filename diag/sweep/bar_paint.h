// One picture of the frame tests: a black surface with the bar.
#pragma once

#include <SDL.h>

// fbsweep's bar colour of frame `loop`: red, green, blue in turn.
void sweep_colour(int loop, Uint8& r, Uint8& g, Uint8& b);
// Fills `surface` black and `rect` in the colour; SDL clips `rect` to the
// surface in place, so it then holds the bar as drawn.
void paint_bar(SDL_Surface* surface, SDL_Rect* rect, Uint8 r, Uint8 g, Uint8 b);
