// vsyncbar: a white bar straight on the portrait screen as fast as the
// flip allows, the frames of each second, and a BMP of the screen on
// request. See README.md.
#include "bar_motion.h"
#include "bar_paint.h"
#include "screen_dump.h"
#include "sweep_signals.h"
#include "sweep_start.h"

#include <SDL.h>

#include <cstdio>

#include <unistd.h>

namespace {

constexpr int kScreenWidth = 720, kScreenHeight = 1280;
constexpr int kBarWidth = 20;
// The bar's run: 20 pixels of it lie beyond the right edge.
constexpr uint32_t kRun = kScreenWidth + kBarWidth;
constexpr char kDumpTrigger[] = "/tmp/dump_screen";
constexpr char kDumpFile[] = "/tmp/screen2.bmp";

void frameLoop(SDL_Surface* screen, int speed) {
    const uint32_t start = bar_clock();
    BarMotion bar;
    bar.lastms = start;
    uint32_t fpsms = start;
    int fps = 0;
    while (gLoopRun) {
        const uint32_t ms = bar_clock();
        bar_step(bar, ms, speed, kRun);
        SDL_Rect rect = {static_cast<Sint16>(bar.pos), 0, kBarWidth, kScreenHeight};
        paint_bar(screen, &rect, 255, 255, 255);
        SDL_Flip(screen);
        ++fps;
        if (ms - fpsms >= 1000) {
            std::printf("render fps %d\n", fps);
            fpsms = ms;
            fps = 0;
        }
        if (access(kDumpTrigger, F_OK) == 0) {
            unlink(kDumpTrigger);
            save_screen_bmp(screen, kDumpFile);  // a failed dump leaves the loop going
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    int speed = sweep_start(argc, argv);
    if (speed < 0) return 1;
    SDL_Surface* screen = SDL_SetVideoMode(kScreenWidth, kScreenHeight, 32, SDL_HWSURFACE);
    if (screen) {
        frameLoop(screen, speed);
        SDL_FreeSurface(screen);
    }
    SDL_Quit();
    return 0;
}
