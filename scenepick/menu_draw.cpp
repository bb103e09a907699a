/*
 * Draws text and pictures onto the canvas without putting it on screen. draw_menu_string renders a
 * text to a temporary surface, places it by alignment and blits it under a clip; drawFixedParts
 * uses it for the title and the hint, after the background that would otherwise cover them.
 */
#include "menu_draw.h"

#include <cstdio>

namespace {

const SDL_Rect kTitleBox = {0, 0, 1280, 70};
const SDL_Rect kHintBox = {64, 670, 1216, 50};
constexpr int kHintIconX = 24;

void blitAt(SDL_Surface* image, SDL_Surface* dst, int x, int y) {
    SDL_Rect place = {x, y, 0, 0};
    SDL_BlitSurface(image, nullptr, dst, &place);
}

}  // namespace

int draw_menu_string(SDL_Surface* dst, TTF_Font* font, SDL_Rect rect, const char* text, SDL_Color colour, int align) {
    std::printf("draw_menu_string %s at %d,%d %dx%d\n", text, rect.x, rect.y, rect.w, rect.h);
    if (!font) return 0;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text, colour);
    if (!rendered) {
        std::printf("render %s fail\n", text);
        return 0;
    }
    int x = align == ALIGN_LEFT     ? rect.x
            : align == ALIGN_CENTRE ? rect.x + (rect.w - rendered->w) / 2
                                    : rect.x + rect.w - rendered->w;
    SDL_Rect oldClip;
    SDL_GetClipRect(dst, &oldClip);
    // Text wider than the box is cut at its edges, yet the returned width is the full one. The
    // caller's clip is put back afterwards.
    SDL_SetClipRect(dst, &rect);
    blitAt(rendered, dst, x, rect.y + (rect.h - rendered->h) / 2);
    SDL_SetClipRect(dst, &oldClip);
    int width = rendered->w;
    SDL_FreeSurface(rendered);
    return width;
}

void drawFixedParts(const MenuData& menu, SDL_Surface* dst) {
    blitAt(menu.background, dst, 0, 0);
    draw_menu_string(dst, menu.titlefont, kTitleBox, "Function Key Setting", kTextColour, ALIGN_CENTRE);
    blitAt(menu.fnkeybg, dst, 0, 90);
    // Centres the icon on the hint text's line: a 30-pixel icon would start at 670 + (50 - 30) / 2
    // = 680.
    blitAt(menu.btnb, dst, kHintIconX, kHintBox.y + (kHintBox.h - menu.btnb->h) / 2);
    draw_menu_string(dst, menu.statfont, kHintBox, "BACK", kTextColour, ALIGN_LEFT);
}
