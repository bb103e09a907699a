/*
 * Finds fonts and pictures in one of two folders and turns a string into a surface that is placed,
 * blitted and freed within one call. Both openers build their paths in one shared buffer, so they
 * must stay on a single thread. Text passes through renderOpaque, placeText and blitAt in that
 * order; a wanted shadow is blitted before the text so that the text covers it.
 */
#include "menu_draw.h"

#include <SDL_image.h>

#include <cstdio>

namespace {

// The last path tried; one screen runs at a time, on one thread.
char sPathBuffer[128];

// The result points into the shared buffer and holds until the next call; a path over 127 bytes is
// cut.
const char* composePath(const char* folder, const char* fileName) {
    snprintf(sPathBuffer, sizeof sPathBuffer, "%s/%s", folder, fileName);
    return sPathBuffer;
}

// The theme's colours carry alpha 0; text is always drawn opaque.
SDL_Surface* renderOpaque(TTF_Font* font, const char* text, SDL_Color color) {
    color.a = 255;
    return TTF_RenderUTF8_Blended(font, text, color);
}

void blitAt(SDL_Surface* source, SDL_Surface* destination, int x, int y) {
    SDL_Rect target = {x, y, source->w, source->h};
    SDL_UpperBlit(source, nullptr, destination, &target);
}

}  // namespace

namespace ingame {

SDL_Point placeText(SDL_Rect rect, int textWidth, int textHeight, int alignment) {
    // A rect {340, 90, 600, 60} and text of 100 by 20 give x = 340 + 250 = 590 and y = 90 + 20 =
    // 110. Text larger than the rect sticks out on both sides, since nothing here scales it.
    if (alignment == ALIGN_CENTRE) return {rect.x + (rect.w - textWidth) / 2, rect.y + (rect.h - textHeight) / 2};
    if (alignment == ALIGN_TOP_LEFT) return {rect.x, rect.y};
    return {rect.x + rect.w - textWidth, rect.y};
}

}  // namespace ingame

extern "C" {

TTF_Font* open_font(const char* themeFolder, const char* resourceFolder, const char* fileName, int pointSize) {
    if (themeFolder) {
        TTF_Font* font = TTF_OpenFont(composePath(themeFolder, fileName), pointSize);
        if (font) return font;
    }
    return TTF_OpenFont(composePath(resourceFolder, fileName), pointSize);
}

SDL_Surface* open_image(const char* themeFolder, const char* resourceFolder, const char* fileName) {
    if (themeFolder) {
        SDL_Surface* image = IMG_Load(composePath(themeFolder, fileName));
        if (image) {
            printf("%s/%s open ok\n", themeFolder, fileName);
            return image;
        }
    }
    printf("%s/%s open fail, use %s/%s\n", themeFolder ? themeFolder : "(null)", fileName, resourceFolder, fileName);
    return IMG_Load(composePath(resourceFolder, fileName));
}

int draw_menu_string(SDL_Surface* destination, TTF_Font* font, SDL_Rect rect, const char* text, SDL_Color color,
                     int alignment, int shadow) {
    if (!font) return 0;
    SDL_Surface* rendered = text ? renderOpaque(font, text, color) : nullptr;
    if (!rendered) {
        printf("render %s fail\n", text ? text : "(null)");
        return 0;
    }
    SDL_Point at = ingame::placeText(rect, rendered->w, rendered->h, alignment);
    if (shadow) {
        SDL_Surface* shade = renderOpaque(font, text, gMenuTextSelShadowColor);
        if (shade) {
            blitAt(shade, destination, at.x + 1, at.y + 2);
            SDL_FreeSurface(shade);
        }
    }
    blitAt(rendered, destination, at.x, at.y);
    // Must be read before the surface is freed.
    int width = rendered->w;
    SDL_FreeSurface(rendered);
    return width;
}

}  // extern "C"
