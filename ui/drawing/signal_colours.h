#pragma once
#include <SDL2/SDL.h>

// The signal colours of the built-in look, which no theme slot carries:
// the accent for what passed, the one warm colour for what failed or
// warns, and a grey for what does not apply, light enough to read on a
// row and on the focused row's fill alike.
constexpr SDL_Color kPassColor = {0x36, 0xFF, 0xA0, 255};
constexpr SDL_Color kWarnColor = {0xFF, 0x6B, 0x5E, 255};
constexpr SDL_Color kInactiveColor = {0xB8, 0xB8, 0xB8, 255};
