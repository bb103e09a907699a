// fbsweep: a bar on a landscape canvas, turned onto the portrait screen,
// one frame per key release, so that pacing and tearing can be judged by
// eye. See README.md.
#include "bar_motion.h"
#include "bar_paint.h"
#include "fb_screen.h"
#include "surface_rotation.h"
#include "sweep_signals.h"
#include "sweep_start.h"

#include <SDL.h>

#include <cstdio>

namespace {

// Both sizes are the console's, whatever the framebuffer reports: the
// landscape panel and the same panel turned.
constexpr int kCanvasWidth = 1280, kCanvasHeight = 720;
constexpr int kBarWidth = 20;

// Until a key is released (Escape ends the loop) or a signal ends it.
void waitForKeyRelease() {
    SDL_Event event;
    while (gLoopRun) {
        if (!SDL_PollEvent(&event)) {
            SDL_Delay(10);
            continue;
        }
        if (event.type != SDL_KEYUP) continue;
        if (event.key.keysym.sym == SDLK_ESCAPE) gLoopRun = 0;
        return;
    }
}

void frameLoop(SDL_Surface* screen, SDL_Surface* menu_buf, int speed) {
    BarMotion bar;
    bar.lastms = bar_clock();
    int loop = 0;
    while (gLoopRun) {
        bar_step(bar, bar_clock(), speed, kCanvasWidth);
        SDL_Rect rect = {static_cast<Sint16>(bar.pos), 0, kBarWidth, kCanvasHeight};
        Uint8 r, g, b;
        sweep_colour(loop++, r, g, b);
        paint_bar(menu_buf, &rect, r, g, b);
        if (SDL_Surface* turned = rotateSurface90Degrees(menu_buf, 1)) {
            SDL_BlitSurface(turned, nullptr, screen, nullptr);
            SDL_FreeSurface(turned);
        }
        SDL_Flip(screen);
        std::printf("sdl_flip %d,%d %dx%d\n", rect.x, rect.y, rect.w, rect.h);
        waitForKeyRelease();
    }
}

}  // namespace

int main(int argc, char** argv) {
    int speed = sweep_start(argc, argv);
    if (speed < 0) return 1;
    lcd_fb_init();
    if (lcd_fb_pan_first_page() != 0) {
        std::printf("FBIOPAN_DISPLAY fail\n");
        SDL_Quit();
        lcd_fb_uninit();
        return 1;
    }
    SDL_Surface* screen = SDL_SetVideoMode(kCanvasHeight, kCanvasWidth, 16, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (screen) {
        SDL_Surface* menu_buf =
            SDL_CreateRGBSurface(SDL_SWSURFACE, kCanvasWidth, kCanvasHeight, 16, 0xF800, 0x07E0, 0x001F, 0);
        if (menu_buf) frameLoop(screen, menu_buf, speed);
        SDL_FreeSurface(menu_buf);
        SDL_FreeSurface(screen);
    }
    SDL_Quit();
    lcd_fb_uninit();
    return 0;
}
