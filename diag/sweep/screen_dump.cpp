#include "screen_dump.h"

#include "atomic_file.h"

#include <cstdlib>
#include <memory>

namespace {

// Room for any BMP SDL writes of the surface: headers, a palette, and rows
// of up to 4 bytes a pixel padded to 4 bytes.
size_t bmpRoom(const SDL_Surface* s) { return 54 + 1024 + (static_cast<size_t>(s->w) * 4 + 3) * s->h; }

}  // namespace

int save_screen_bmp(SDL_Surface* screen, const char* path) {
    const size_t room = bmpRoom(screen);
    std::unique_ptr<char, void (*)(void*)> picture(static_cast<char*>(std::malloc(room)), std::free);
    if (!picture) return -1;
    SDL_RWops* out = SDL_RWFromMem(picture.get(), static_cast<int>(room));
    if (!out) return -1;
    int saved = SDL_SaveBMP_RW(screen, out, 0);
    int size = SDL_RWtell(out);
    SDL_RWclose(out);
    if (saved != 0 || size <= 0) return -1;
    return replaceFileContent(path, picture.get(), static_cast<size_t>(size), 0644);
}
