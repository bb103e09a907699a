/*
 * Gives tests a screen without a display and ways to look at the result. startScreen comes first,
 * because the drawing and read-back helpers share the global gRenderer. Tests then draw, read
 * pixels back or save them as a picture, and feed input through SDL's own event queue. LogCapture
 * works apart from the screen, by swapping the process's standard output for a temporary file.
 */
#include "ui_test_support.h"

#include "cache.h"
#include "screenwrapper.h"
#include "text_draw.h"

#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace uitest {

void startScreen() {
    static bool started = false;
    if (started) return;
    started = true;
    // Both variables must be set before SDL_Init and ScreenInit read them; the 0 lets values from
    // the environment win.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    // The dummy window never has the focus, which SDL wants for joystick events.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_EVENTS) != 0) throw std::runtime_error(SDL_GetError());
    if (TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
    if (ScreenInit(1280, 720, 32) != 0) throw std::runtime_error(SDL_GetError());
}

void clearScreen(uint32_t argb) {
    SDL_SetRenderDrawColor(gRenderer, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24);
    SDL_SetRenderDrawBlendMode(gRenderer, SDL_BLENDMODE_NONE);
    SDL_RenderClear(gRenderer);
}

uint32_t pixelAt(int x, int y) {
    uint32_t pixel = 0;
    SDL_Rect one = {x, y, 1, 1};
    SDL_RenderReadPixels(gRenderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel;
}

SDL_Rect inkBox(const SDL_Rect& area, uint32_t background) {
    std::string pixels(static_cast<size_t>(area.w) * area.h * 4, '\0');
    SDL_RenderReadPixels(gRenderer, &area, SDL_PIXELFORMAT_ARGB8888, &pixels[0], area.w * 4);
    const uint32_t* p = reinterpret_cast<const uint32_t*>(pixels.data());
    // The box starts inside out, so the first differing pixel sets all four edges, and x1 still at
    // -1 means none was found.
    int x0 = area.w, y0 = area.h, x1 = -1, y1 = -1;
    for (int y = 0; y < area.h; ++y) {
        for (int x = 0; x < area.w; ++x) {
            // The mask drops alpha: pixels that differ in nothing else count as background.
            if ((p[y * area.w + x] & 0xFFFFFF) == (background & 0xFFFFFF)) continue;
            if (x < x0) x0 = x;
            if (y < y0) y0 = y;
            if (x > x1) x1 = x;
            if (y > y1) y1 = y;
        }
    }
    if (x1 < 0) return SDL_Rect{0, 0, 0, 0};
    // Edges are inclusive, hence the + 1: with area.x 100 and ink in columns 5 to 9, x is 105 and
    // w is 5.
    return SDL_Rect{area.x + x0, area.y + y0, x1 - x0 + 1, y1 - y0 + 1};
}

LogCapture::LogCapture() {
    char name[] = "/tmp/uitest-log.XXXXXX";
    int fd = mkstemp(name);
    mPath = name;
    // Text still buffered from before the capture would otherwise end up in the capture file.
    fflush(stdout);
    mSavedStdout = dup(1);
    dup2(fd, 1);
    // Descriptor 1 now refers to the file by itself, so this one is no longer needed.
    close(fd);
}

LogCapture::~LogCapture() {
    // Flushed while descriptor 1 is still the file, or the tail of the captured text would reach
    // the real output.
    fflush(stdout);
    dup2(mSavedStdout, 1);
    close(mSavedStdout);
    unlink(mPath.c_str());
}

std::string LogCapture::text() {
    // Brings text still in the stdio buffer into the file before it is read.
    fflush(stdout);
    std::ifstream in(mPath);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

void writePng(const std::string& path, int width, int height, int bytesPerPixel, uint32_t argb) {
    Uint32 format = bytesPerPixel == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_ABGR8888;
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, width, height, bytesPerPixel * 8, format);
    // SDL_MapRGBA packs the colour for the chosen format; with 3 bytes per pixel the alpha is
    // lost.
    SDL_FillRect(image, nullptr,
                 SDL_MapRGBA(image->format, (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24));
    IMG_SavePNG(image, path.c_str());
    SDL_FreeSurface(image);
}

void saveScreenArtifact(const std::string& name) {
    const char* folder = getenv("DEVSIM_ARTIFACTS");
    if (!folder || !*folder) return;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_RenderReadPixels(gRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
    IMG_SavePNG(shot, (std::string(folder) + "/" + name + ".png").c_str());
    SDL_FreeSurface(shot);
}

bool drewText(TTF_Font* font, const std::string& text, SDL_Color color) {
    // Asks the cache for the text and takes an unchanged entry count as a hit. The question itself
    // goes through the cache, so ask once per text after clearing it.
    const int before = gTextSurfaceCache.size();
    getCachedSurface(font, text.c_str(), color, false);
    return gTextSurfaceCache.size() == before;
}

void pushCode(int code) {
    struct Key {
        int code;
        Uint32 type;
        SDL_Keycode sym;
    };
    // Codes 5 to 8 are sent as key presses and the rest as releases: 5 becomes SDL_KEYDOWN of
    // SDLK_UP, 1 becomes SDL_KEYUP of SDLK_SPACE.
    static const Key kKeys[] = {
        {1, SDL_KEYUP, SDLK_SPACE},      {2, SDL_KEYUP, SDLK_LCTRL},   {3, SDL_KEYUP, SDLK_LSHIFT},
        {4, SDL_KEYUP, SDLK_LALT},       {5, SDL_KEYDOWN, SDLK_UP},    {6, SDL_KEYDOWN, SDLK_DOWN},
        {7, SDL_KEYDOWN, SDLK_LEFT},     {8, SDL_KEYDOWN, SDLK_RIGHT}, {9, SDL_KEYUP, SDLK_RETURN},
        {10, SDL_KEYUP, SDLK_RCTRL},     {11, SDL_KEYUP, SDLK_ESCAPE}, {12, SDL_KEYUP, SDLK_TAB},
        {13, SDL_KEYUP, SDLK_BACKSPACE},
    };
    SDL_Event event;
    SDL_zero(event);
    for (const Key& key : kKeys) {
        if (key.code != code) continue;
        event.type = key.type;
        event.key.keysym.sym = key.sym;
        SDL_PushEvent(&event);
        return;
    }
    event.type = SDL_USEREVENT;
    event.user.code = code;
    SDL_PushEvent(&event);
}

void drainEvents() {
    // Pumping first moves pending input into the queue, so the flush removes that too.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace uitest
