// Drawing on the canvas: text in a box, and the parts of the page that
// never change (background, title, function key picture, B hint).
#pragma once

#include "menu_data.h"

enum TextAlign { ALIGN_LEFT = 0, ALIGN_CENTRE = 1, ALIGN_RIGHT = 2 };

// Every text of the page is white.
constexpr SDL_Color kTextColour = {255, 255, 255, 255};

// Renders `text` blended and blits it into `rect` (kept inside it):
// align 0 at the left edge, 1 centred, any other value at the right edge;
// always centred vertically. Returns the text's width, 0 when the font is
// missing or rendering fails.
int draw_menu_string(SDL_Surface* dst, TTF_Font* font, SDL_Rect rect, const char* text, SDL_Color colour, int align);

// The fixed parts, drawn once when the list opens.
void drawFixedParts(const MenuData& menu, SDL_Surface* dst);
