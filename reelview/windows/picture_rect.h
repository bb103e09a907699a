// Where the decoder puts the picture: the video area of the player window
// or the whole screen, shaped by the aspect ratio setting.
#pragma once

#include "player_settings.h"

#include <SDL2/SDL_rect.h>

class Reelview;

constexpr SDL_Rect kWindowedVideoRect = {650, 85, 610, 360};
constexpr SDL_Rect kFullscreenVideoRect = {0, 0, 1280, 720};

// The largest rectangle of the ratio's shape centred in inRect; false (and
// outRect untouched) for RATIO_DEFAULT and any other value.
bool calcDisplayRect(PLAYER_ASPECT_RATIO aspect, SDL_Rect inRect, SDL_Rect& outRect);
// The picture rectangle for the mode and gPlayerAspectRatio.
SDL_Rect playerDisplayRect(bool fullscreen);
// Sends it to the decoder.
void setPlayerDisplayRect(bool fullscreen, Reelview* player);
