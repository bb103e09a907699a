// Turned copies of 16-bit SDL surfaces by whole clockwise quarter turns.
#include "surface_rotation.h"

#include <SDL.h>

#include <cstring>

namespace {

// The pitch is in bytes and may exceed w * 2, so the row is found in bytes before x steps in
// 16-bit pixels.
Uint16* pixelAt(SDL_Surface* surface, int x, int y) {
    Uint8* row = static_cast<Uint8*>(surface->pixels) + static_cast<size_t>(surface->pitch) * y;
    return reinterpret_cast<Uint16*>(row) + x;
}

void copyPixels(SDL_Surface* src, SDL_Surface* dst, int turns) {
    const int w = src->w;
    const int h = src->h;
    if (turns == 0) {
        // Equal pitches allow one copy of the whole block, row padding included. Otherwise the
        // rows start at different offsets and each is copied alone, 2 bytes per pixel.
        if (src->pitch == dst->pitch) {
            std::memcpy(dst->pixels, src->pixels, static_cast<size_t>(h) * src->pitch);
        } else {
            for (int y = 0; y < h; ++y) std::memcpy(pixelAt(dst, 0, y), pixelAt(src, 0, y), w * 2u);
        }
        return;
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Uint16 pixel = *pixelAt(src, x, y);
            // In a 3x2 source, pixel (0, 0) goes to (1, 0) for one turn, to (2, 1) for two and to
            // (0, 2) for three.
            switch (turns) {
                case 1:
                    *pixelAt(dst, h - 1 - y, x) = pixel;
                    break;
                case 2:
                    *pixelAt(dst, w - 1 - x, h - 1 - y) = pixel;
                    break;
                default:
                    *pixelAt(dst, y, w - 1 - x) = pixel;
                    break;
            }
        }
    }
}

}  // namespace

extern "C" SDL_Surface* rotateSurface90Degrees(SDL_Surface* src, int numClockwiseTurns) {
    if (!src || src->format->BitsPerPixel != 16) return nullptr;
    // The low two bits of the two's-complement count: -1 turns is 3.
    int turns = static_cast<int>(static_cast<unsigned int>(numClockwiseTurns) & 3u);
    // Odd turns swap the sides: 640x480 becomes 480x640.
    bool odd = (turns & 1) != 0;
    const SDL_PixelFormat* format = src->format;
    SDL_Surface* dst = SDL_CreateRGBSurface(src->flags, odd ? src->h : src->w, odd ? src->w : src->h, 16, format->Rmask,
                                            format->Gmask, format->Bmask, format->Amask);
    if (!dst) return nullptr;

    // The flags pair each unlock with a lock that was taken here and succeeded.
    bool srcLocked = SDL_MUSTLOCK(src) && SDL_LockSurface(src) == 0;
    bool dstLocked = SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) == 0;
    copyPixels(src, dst, turns);
    if (srcLocked) SDL_UnlockSurface(src);
    if (dstLocked) SDL_UnlockSurface(dst);
    return dst;
}
