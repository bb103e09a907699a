// The list window: shows the check list, takes keys until B, then applies
// the ticks to the scene folder.
#pragma once

#include "menu_data.h"

#include <SDL2/SDL_mixer.h>

// The click; null when click.wav did not load (or there is no audio).
extern Mix_Chunk* gKeyChunk;
// 0 while the list is in use, 1 once the user has left it.
extern int s_exit;

// Loads the list and the skin, draws, runs the list until the user leaves,
// then installs and removes scripts. `update(dst)` puts `dst` on screen.
void ShowWindow(SDL_Surface* dst, void (*update)(SDL_Surface*));

// Waits for one event, clicks for a gamepad press, and returns its key.
int wait_event();
// One key applied to the list: 0 unused, 1 leave, 2 redraw.
int handle_event(MenuData& menu);
// Restores the list area from the background and draws the visible rows.
void draw_menu(const MenuData& menu, SDL_Surface* dst);
