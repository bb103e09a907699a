// vsyncbar's screen dump: the screen as a BMP picture.
#pragma once

#include <SDL.h>

// Saves `screen` as a BMP file at `path`, replacing it whole through the
// system's one whole-file writer: the picture goes to the path's temporary
// file beside it, opened without following a link, which is then renamed
// over the path, so a planted link is replaced, never written through.
// 0 or -1.
int save_screen_bmp(SDL_Surface* screen, const char* path);
