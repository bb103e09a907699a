// Colours of the in-game screens. The host may change them before it opens
// a screen; the library never does.
#include "ingame.h"

extern "C" {

SDL_Color gMenuTextColor = {240, 240, 240, 0};
SDL_Color gMenuTextSelColor = {240, 240, 240, 0};
SDL_Color gMenuTextSelShadowColor = {0, 0, 0, 0};
SDL_Color gMenuTitleColor = {240, 240, 240, 0};
SDL_Color gStatTextColor = {240, 240, 240, 0};
SDL_Color gStatIconTextColor = {128, 128, 128, 0};
SDL_Color gProgressTextColor = {0, 0, 0, 0};

}  // extern "C"
