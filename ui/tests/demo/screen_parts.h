// Drawing the theme's pictures and texts where the toolkit's windows put
// them, for pages whose window classes do not exist yet: the demo
// composes them from the real pictures at the real positions.
#pragma once

#include "screenwrapper.h"
#include "text_ids.h"
#include "window_types.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>
#include <vector>

namespace screens {

// The theme picture "skin/NAME.png" through the icon cache; null when
// the theme lacks it.
ZorvikSurface* picture(const std::string& name);
int pictureWidth(const std::string& name);
int pictureHeight(const std::string& name);
// At its own size with its top-left corner at x, y.
void drawPicture(const std::string& name, int x, int y);
// At its own size, cut to at most maxW x maxH from its top-left corner.
void drawPictureCut(const std::string& name, int x, int y, int maxW, int maxH);
// Vertically centred in a row of rowH from rowY.
void drawPictureInRow(const std::string& name, int x, int rowY, int rowH);

int drawText(TTF_Font* font, const SDL_Rect& box, const std::string& text, SDL_Color colour, int align);

}  // namespace screens
