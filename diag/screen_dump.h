// vsyncbar's screen dump: the screen as a BMP picture.
#pragma once

#include <SDL.h>

// Saves `screen` as a BMP file at `path`, replacing it whole: the picture
// goes to a new temporary file beside it (made with O_EXCL), which is then
// renamed, so a planted link is replaced, never written through. 0 or -1.
int save_screen_bmp(SDL_Surface* screen, const char* path);
