// Drawing primitives of the in-game screens: fonts and skin pictures from
// the theme folder or the resource folder, and one aligned line of text.
#pragma once

#include "ingame.h"

namespace ingame {

enum TextAlignment { ALIGN_TOP_LEFT = 0, ALIGN_CENTRE = 1, ALIGN_TOP_RIGHT = 2 };

// Where text of size (textWidth, textHeight) lands in rect for an alignment.
SDL_Point placeText(SDL_Rect rect, int textWidth, int textHeight, int alignment);

}  // namespace ingame
