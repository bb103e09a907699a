/*
 * Draws a page's title and a centred row of button hints. The row takes two passes, one to measure
 * it and one to draw it, and both must skip the same hints and use the same gaps or the row drifts
 * off centre.
 */
#include "menu_labels.h"

#include "menu_draw.h"

namespace {

// The theme's accent, as the toolkit's dialog titles have it.
constexpr SDL_Color kTitleColor = {0x36, 0xFF, 0xA0, 0xFF};
constexpr int kBadgeGap = 10;  // badge to its label
constexpr int kHintGap = 40;   // a label to the next badge

int textWidth(TTF_Font* font, const char* text) {
    int width = 0;
    if (!font || !text || TTF_SizeUTF8(font, text, &width, nullptr) != 0) return 0;
    return width;
}

}  // namespace

namespace ingame {

void drawPageTitle(SDL_Surface* screen, TTF_Font* font, SDL_Rect area, const char* title) {
    draw_menu_string(screen, font, area, title, kTitleColor, ALIGN_CENTRE, 0);
}

void drawHints(SDL_Surface* screen, TTF_Font* font, SDL_Rect area, const MenuHint* hints, int count) {
    int total = 0;
    for (int i = 0; i < count; ++i) {
        if (!hints[i].badge) continue;
        // The gap comes before every counted hint but the first. Badges 40 wide with labels of 60
        // and 80 give 110 + 170 = 280, so in an area at x 340, 600 wide, the row starts at 500.
        total += (total ? kHintGap : 0) + hints[i].badge->w + kBadgeGap + textWidth(font, hints[i].label);
    }
    int x = area.x + (area.w - total) / 2;
    const int lineTop = area.y + (area.h - (font ? TTF_FontHeight(font) : 0)) / 2;
    for (int i = 0; i < count; ++i) {
        SDL_Surface* badge = hints[i].badge;
        if (!badge) continue;
        SDL_Rect at = {x, area.y + (area.h - badge->h) / 2, 0, 0};
        SDL_UpperBlit(badge, nullptr, screen, &at);
        x += badge->w + kBadgeGap;
        const int width = textWidth(font, hints[i].label);
        // Height 0 is enough, as top-left placement uses just the rect's corner.
        draw_menu_string(screen, font, SDL_Rect{x, lineTop, width, 0}, hints[i].label, gMenuTextColor, ALIGN_TOP_LEFT,
                         0);
        x += width + kHintGap;
    }
}

}  // namespace ingame
