#include "sweep_start.h"

#include "bar_motion.h"
#include "sweep_signals.h"

#include <SDL.h>

#include <cstdio>

int sweep_start(int argc, char** argv) {
    // Whole lines, also into a pipe: the signal handler's line goes between them.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 2) {
        std::fprintf(stderr, "Usage: %s speed\n", argv[0]);
        return -1;
    }
    int speed = read_speed(argv[1]);
    install_sig_handler();
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        return -1;
    }
    return speed;
}
