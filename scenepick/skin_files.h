// The pictures and fonts of the switcher's folder: "./skin" with its seven
// images and the font "DingTalkJinBuTi-Regular.ttf".
#pragma once

#include "menu_data.h"

// The file `name` of folder `root` as an image or a font of `size` points;
// null for a missing root, a missing file or a path longer than the
// 128-byte buffer it is built in.
SDL_Surface* open_image(const char* root, const char* name);
TTF_Font* open_font(const char* root, const char* name, int size);

// Loads the seven images, then the three fonts (title 42, list 42, hint 29
// points) into `menu`; at the first that fails prints its message to
// standard error and returns -1 (what loaded stays with `menu`).
int loadSkin(MenuData& menu);
