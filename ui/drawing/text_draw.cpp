/*
 * Renders text into textures and places them on the screen. DrawString and the two functions that
 * stack lines all fetch their pictures from getCachedSurface, which renders a text once for each
 * font address, colour and shadow flag. draw_string2 goes round the cache: it renders its pieces,
 * measures them, then draws and frees them. getTruncateLen draws nothing and only adds up glyph
 * advances.
 */
#include "text_draw.h"

#include "cache.h"
#include "signal_colours.h"
#include "utf8text.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The key names the whole text, so long texts never share an entry.
std::string textKey(TTF_Font* font, const char* text, SDL_Color color, bool shadow) {
    // Only the tail has a bounded length, about 40 characters with a 64-bit pointer, so a fixed
    // buffer is enough for it; the text itself is joined as a string.
    char tail[96];
    snprintf(tail, sizeof(tail), "_%p_%02X_%02X_%02X_%02X_shadow%d", static_cast<void*>(font), color.r, color.g,
             color.b, color.a, shadow ? 1 : 0);
    return std::string(text) + tail;
}

std::vector<std::string> splitLines(const char* text) {
    std::vector<std::string> lines;
    if (!text) return lines;
    std::string all(text);
    size_t start = 0;
    // The "<=" lets the loop look once at the end of the text, and start then moves past it and
    // stops the loop. "x\n\nx\n" gives two lines; null or empty text gives none.
    while (start <= all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        if (end > start) lines.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// One piece of draw_string2: rendered, drawn and dropped at once.
struct Piece {
    // Owned by the piece until drawPiece frees it. The sizes stay set afterwards, so draw_string2
    // can still return whole.w.
    SDL_Surface* image = nullptr;
    int w = 0;
    int h = 0;
};

Piece renderPiece(TTF_Font* font, const std::string& text, SDL_Color color) {
    Piece piece;
    // An empty or failed piece keeps size 0 and no image, so it takes no width in the layout and
    // drawPiece skips it.
    if (text.empty()) return piece;
    piece.image = TTF_RenderUTF8_Blended(font, text.c_str(), color);
    if (piece.image) {
        piece.w = piece.image->w;
        piece.h = piece.image->h;
    }
    return piece;
}

void drawPiece(Piece& piece, int x, int y) {
    if (!piece.image) return;
    SDL_Texture* texture = textureOf(piece.image);
    if (texture) {
        SDL_Rect dst = {x, y, piece.w, piece.h};
        SDL_RenderCopy(gRenderer, texture, nullptr, &dst);
        SDL_DestroyTexture(texture);
    }
    // The image is freed even when no texture could be made, and the null keeps a second call from
    // freeing it again.
    SDL_FreeSurface(piece.image);
    piece.image = nullptr;
}

}  // namespace

ZorvikSurface* getCachedSurface(TTF_Font* font, const char* text, SDL_Color color, bool shadow) {
    if (!font || !text) return nullptr;
    std::string key = textKey(font, text, color, shadow);
    if (void* hit = gTextSurfaceCache.get(key)) return static_cast<ZorvikSurface*>(hit);
    // The shadow flag only names a second entry; it renders the same.
    SDL_Surface* image = TTF_RenderUTF8_Blended(font, text, color);
    if (!image) return nullptr;
    SDL_Texture* texture = textureOf(image);
    if (!texture) {
        // A failure stores nothing, so the next call with the same text tries again.
        SDL_FreeSurface(image);
        return nullptr;
    }
    ZorvikSurface* surface = SDL2ZorvikSurface::drawnOnly(texture, image);
    gTextSurfaceCache.put(key, surface);
    return surface;
}

void clearTextCache() { gTextSurfaceCache.clear(); }

int DrawString(TTF_Font* font, SDL_Rect rect, const char* text, SDL_Color color, int align, bool shadow) {
    ZorvikSurface* surface = getCachedSurface(font, text, color, false);
    if (!surface) return 0;
    const int tw = surface->getWidth();
    const int th = surface->getHeight();
    int x;
    int y;
    switch (align) {
        case ALIGN_TOP_LEFT:
            x = rect.x;
            y = rect.y;
            break;
        case ALIGN_CENTER:
            // A 30 by 28 text in a rectangle at 100,100 sized 200 by 80 lands at 185,126. Text
            // wider than the rectangle makes the difference negative and starts left of it;
            // nothing is clipped here.
            x = rect.x + (rect.w - tw) / 2;
            y = rect.y + (rect.h - th) / 2;
            break;
        case ALIGN_LEFT_MIDDLE:
            x = rect.x;
            y = rect.y + (rect.h - th) / 2;
            break;
        case ALIGN_RIGHT_MIDDLE:
            x = rect.x + rect.w - tw;
            y = rect.y + (rect.h - th) / 2;
            break;
        // Takes ALIGN_TOP_RIGHT and every unknown code, so x and y are set on all paths.
        default:
            x = rect.x + rect.w - tw;
            y = rect.y;
            break;
    }
    if (shadow) {
        // The shadow goes down before the text so that the text covers it. If its entry cannot be
        // made, the text is still drawn.
        if (ZorvikSurface* copy = getCachedSurface(font, text, color, true)) drawPictureAt(copy, x + 1, y + 2);
    }
    drawPictureAt(surface, x, y);
    return tw;
}

int DrawStringLines(TTF_Font* font, SDL_Rect& rect, const char* text, SDL_Color& color, int align) {
    std::vector<std::string> lines = splitLines(text);
    // This also keeps the division below from meeting a count of zero.
    if (lines.empty() || !font) return 0;
    const int count = static_cast<int>(lines.size());
    int lineHeight = rect.h / count;
    const int fontHeight = TTF_FontHeight(font);
    // For a font height of 28, a share of 32 or less becomes 33. The stack may then run past the
    // bottom of the rectangle.
    if (lineHeight <= fontHeight + 4) lineHeight = fontHeight + 5;
    for (int i = 0; i < count; ++i) {
        SDL_Rect line = {rect.x, rect.y + i * lineHeight, rect.w, lineHeight};
        DrawString(font, line, lines[i].c_str(), color, align, false);
    }
    return 0;
}

int DrawStringLinesSpacing(TTF_Font* font, SDL_Rect& rect, const char* text, int spacing, SDL_Color& color) {
    std::vector<std::string> lines = splitLines(text);
    if (lines.empty() || !font) return 0;
    // The height of the rectangle is not used: lines start at its top and go down one pitch each.
    // With a pitch of 38 and text 28 high, the second line is drawn 38 + 5 pixels below the top.
    const int pitch = TTF_FontHeight(font) + spacing;
    for (size_t i = 0; i < lines.size(); ++i) {
        ZorvikSurface* surface = getCachedSurface(font, lines[i].c_str(), color, false);
        if (!surface) continue;  // still takes its pitch
        const int x = rect.x + (rect.w - surface->getWidth()) / 2;
        const int y = rect.y + static_cast<int>(i) * pitch + (pitch - surface->getHeight()) / 2;
        drawPictureAt(surface, x, y);
    }
    return 0;
}

int draw_string2(TTF_Font* font, SDL_Rect rect, const char* text, SDL_Color color, int hlStart, int hlLen) {
    if (!font || !text) return 0;
    const std::string all(text);
    const int len = static_cast<int>(all.size());
    // A range that makes no sense falls back to the whole text in one colour. Offsets count bytes,
    // so in text beyond ASCII they must fall between characters.
    if (hlLen < 0 || hlStart < 0 || hlStart >= len || len < hlLen) {
        Piece whole = renderPiece(font, all, color);
        drawPiece(whole, rect.x + (rect.w - whole.w) / 2, rect.y + (rect.h - whole.h) / 2);
        return whole.w;
    }
    Piece prefix = renderPiece(font, all.substr(0, hlStart), color);
    Piece middle = renderPiece(font, all.substr(hlStart, hlLen), kWarnColor);
    // A range may start inside the text and end past it: with 17 bytes, start 15 and length 5, the
    // middle gets the last two bytes and the suffix is empty. Without the min, substr would throw
    // for a start of 20.
    const size_t rest = std::min(all.size(), static_cast<size_t>(hlStart) + static_cast<size_t>(hlLen));
    Piece suffix = renderPiece(font, all.substr(rest), color);
    // All three pieces must be rendered before the first is drawn, since centring needs their
    // total width. The 4 is the gap of 2 on either side of the middle.
    const int total = prefix.w + middle.w + suffix.w + 4;
    const int x0 = rect.x + (rect.w - total) / 2;
    const int y0 = rect.y + (rect.h - prefix.h) / 2;
    drawPiece(prefix, x0, y0);
    drawPiece(middle, x0 + prefix.w + 2, y0 + 1);
    drawPiece(suffix, x0 + prefix.w + 2 + middle.w + 2, y0);
    return total;
}

int getTruncateLen(TTF_Font* font, const char* text, int showlen) {
    if (!font || !text) return 0;
    // Keeps 20 pixels back and uses nine tenths of the rest: 90 gives 63. At 20 or less the limit
    // is not positive and the result is 0.
    const int limit = (9 * (showlen - 20)) / 10;
    const std::string_view view(text);
    const size_t count = utf8text::countCodePoints(view);
    float sum = 0;
    utf8text::Reader reader(view);
    char32_t cp = 0;
    for (size_t i = 0;; ++i) {
        // Tested before the limit, so a text whose last code point reaches the limit still counts
        // as fitting.
        if (i == count) return 0;
        // The code point that reaches the limit is included: with steps of 23.7 and a limit of 63,
        // the sum passes it at 71.1 and the result is 3.
        if (limit <= sum) return static_cast<int>(i);
        reader.next(&cp);
        // Reset for each code point, so a failed lookup does not add the advance of the one
        // before.
        int advance = 0;
        TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), nullptr, nullptr, nullptr, nullptr, &advance);
        // Latin text needs a little more room per letter than its advances.
        sum =
            cp < 129 ? static_cast<float>(static_cast<double>(sum) + advance + 1.7) : static_cast<float>(sum + advance);
    }
}
