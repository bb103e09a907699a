/*
 * Looks theme pictures up by name in the icon cache at each call, so a missing one measures 0 and
 * draws nothing.
 */
#include "screen_parts.h"

#include "cache.h"
#include "text_draw.h"

#include <algorithm>

namespace screens {

ZorvikSurface* picture(const std::string& name) { return getIconFromCache(("skin/" + name + ".png").c_str()); }

int pictureWidth(const std::string& name) {
    ZorvikSurface* shown = picture(name);
    return shown ? shown->getWidth() : 0;
}

int pictureHeight(const std::string& name) {
    ZorvikSurface* shown = picture(name);
    return shown ? shown->getHeight() : 0;
}

void drawPicture(const std::string& name, int x, int y) {
    if (ZorvikSurface* shown = picture(name)) {
        SDL_Rect at = {x, y, 0, 0};
        shown->render(nullptr, &at, true, nullptr);
    }
}

void drawPictureCut(const std::string& name, int x, int y, int maxW, int maxH) {
    ZorvikSurface* shown = picture(name);
    if (!shown) return;
    // The smaller size wins on each side, so the source stays inside the picture: 1280 x 90 cut to
    // 1260 x 96 gives 1260 x 90.
    SDL_Rect part = {0, 0, std::min(maxW, shown->getWidth()), std::min(maxH, shown->getHeight())};
    SDL_Rect at = {x, y, part.w, part.h};
    shown->render(&part, &at, false, nullptr);
}

void drawPictureInRow(const std::string& name, int x, int rowY, int rowH) {
    // A picture taller than the row overhangs it evenly: 100 high in a row of 96 starts 2 above
    // rowY.
    drawPicture(name, x, rowY + (rowH - pictureHeight(name)) / 2);
}

// The tab strip and page indicator take the result as the text's width to place its neighbour.
int drawText(TTF_Font* font, const SDL_Rect& box, const std::string& text, SDL_Color colour, int align) {
    return DrawString(font, box, text.c_str(), colour, align, false);
}

}  // namespace screens
