/*
 * Fits the aspect ratio setting into the windowed or full-screen video area and passes the result
 * to the player; a setting without a fixed shape leaves the area whole.
 */
#include "picture_rect.h"

#include "reelview.h"

bool calcDisplayRect(PLAYER_ASPECT_RATIO aspect, SDL_Rect inRect, SDL_Rect& outRect) {
    int across = 0, down = 0;
    switch (aspect) {
        case RATIO4_3:
            across = 4, down = 3;
            break;
        case RATIO16_9:
            across = 16, down = 9;
            break;
        default:
            return false;
    }
    int width = inRect.w;
    // Full width is tried first, full height if that is too tall. For 610x360 at 650,85, 4:3 would
    // need 457 rows, so it becomes 480x360 at x 715; 16:9 fits as 610x343 at y 93.
    int height = inRect.w * down / across;
    if (height > inRect.h) {
        width = inRect.h * across / down;
        height = inRect.h;
    }
    outRect = {inRect.x + (inRect.w - width) / 2, inRect.y + (inRect.h - height) / 2, width, height};
    return true;
}

SDL_Rect playerDisplayRect(bool fullscreen) {
    SDL_Rect rect = fullscreen ? kFullscreenVideoRect : kWindowedVideoRect;
    SDL_Rect fitted;
    if (calcDisplayRect(gPlayerAspectRatio, rect, fitted)) rect = fitted;
    return rect;
}

void setPlayerDisplayRect(bool fullscreen, Reelview* player) {
    if (!player) return;
    const SDL_Rect rect = playerDisplayRect(fullscreen);
    player->setDisplayRect(rect.x, rect.y, rect.w, rect.h);
}
