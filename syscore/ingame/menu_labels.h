// What tells the player where they are and what the buttons do: a page's
// title and its row of button hints.
#pragma once

#include "ingame.h"

namespace ingame {

// One button hint: the button's badge and what it does.
struct MenuHint {
    SDL_Surface* badge;
    const char* label;
};

// The title, in the theme's accent, centred in area.
void drawPageTitle(SDL_Surface* screen, TTF_Font* font, SDL_Rect area, const char* title);

// The hints side by side, each its badge then its label, the row centred
// in area; a hint whose badge is missing is left out.
void drawHints(SDL_Surface* screen, TTF_Font* font, SDL_Rect area, const MenuHint* hints, int count);

}  // namespace ingame
