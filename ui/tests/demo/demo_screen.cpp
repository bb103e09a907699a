#include "demo_screen.h"

#include "langutil.h"
#include "screenwrapper.h"
#include "skin.h"
#include "theme_fixture.h"
#include "ui_hooks.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {
KeyShmInfo sKeyShm = {-1, nullptr};
}  // namespace

int startDemoScreen(const std::string& appRoot) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_JOYSTICK) != 0 || TTF_Init() != 0) {
        fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        return -1;
    }
    if (ScreenInit(1280, 720, 32) != 0) {
        fprintf(stderr, "Couldn't set video mode in UI: %s\n", SDL_GetError());
        return -1;
    }
    try {
        uitest::startAudio();
        uitest::enterAppFolder(appRoot);
    } catch (const std::exception& e) {
        fprintf(stderr, "demo set-up: %s\n", e.what());
        return -1;
    }
    InitKeyShm(&sKeyShm);
    gStatusBarSources = {&sKeyShm, nullptr, nullptr, nullptr};
    initLang();
    if (!uitest::applyBuiltInTheme()) {
        fprintf(stderr, "Couldn't initialize skin: %s\n", SDL_GetError());
        return -1;
    }
    return 0;
}

void stopDemoScreen() {
    uninit_skin();
    ScreenUninit();
    UninitKeyShm(&sKeyShm);
    gStatusBarSources = {};
    Mix_CloseAudio();
    TTF_Quit();
    SDL_Quit();
}

void announceShown(const std::string& name) {
    printf("shown %s\n", name.c_str());
    fflush(stdout);
}
