/*
 * Starts and stops what a demo needs, in layers: display and sound, then texts and theme, then the
 * key shared memory. Each start function returns 0 or -1, and a later layer runs only once the
 * earlier one succeeded. The announce functions report to a driving test which state has reached
 * the screen.
 */
#include "demo_screen.h"

#include "langutil.h"
#include "screenwrapper.h"
#include "skin.h"
#include "theme_fixture.h"
#include "ui_hooks.h"

#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {
KeyShmInfo sKeyShm = {-1, nullptr};
}  // namespace

int startDemoDisplay(const std::string& appRoot, uint32_t systems) {
    // Tests read the log as it comes: a line drawn each frame must not sit
    // in a block buffer, which a slow (emulated) frame rate fills only late.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    if (SDL_Init(systems) != 0 || TTF_Init() != 0) {
        fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        return -1;
    }
    if (ScreenInit(1280, 720, 32) != 0) {
        fprintf(stderr, "Couldn't set video mode in UI: %s\n", SDL_GetError());
        return -1;
    }
    try {
        uitest::startAudio();
        // Helpers here report failure by throwing; the catch turns that into the -1 callers check.
        if (!appRoot.empty()) uitest::enterAppFolder(appRoot);
    } catch (const std::exception& e) {
        fprintf(stderr, "demo set-up: %s\n", e.what());
        return -1;
    }
    return 0;
}

int applyDemoLooks() {
    initLang();
    if (!uitest::applyBuiltInTheme()) {
        fprintf(stderr, "Couldn't initialize skin: %s\n", SDL_GetError());
        return -1;
    }
    gUiHooks.titleText = getLangStr;
    return 0;
}

int startDemoProgram(const std::string& appRoot, uint32_t systems) {
    return startDemoDisplay(appRoot, systems) == 0 ? applyDemoLooks() : -1;
}

void stopDemoProgram() {
    uninit_skin();
    ScreenUninit();
    Mix_CloseAudio();
    TTF_Quit();
    SDL_Quit();
}

int startDemoScreen(const std::string& appRoot) {
    if (startDemoProgram(appRoot) != 0) return -1;
    InitKeyShm(&sKeyShm);
    // The status bar keeps a pointer to sKeyShm, so it has static storage and the pointer is
    // cleared on stop.
    gStatusBarSources = {&sKeyShm, nullptr, nullptr, nullptr};
    return 0;
}

void stopDemoScreen() {
    UninitKeyShm(&sKeyShm);
    gStatusBarSources = {};
    stopDemoProgram();
}

void announceShown(const std::string& name) {
    printf("shown %s\n", name.c_str());
    fflush(stdout);
}

void announceDrawn(const std::string& drawing) {
    static std::string drawn, announced;
    // Calls with "a", "a", "b", "" print nothing, "a", nothing, "b": a state is printed one call
    // late, so the last one needs a further call. An empty drawing leaves announced alone, so "b"
    // returning after it is not printed again.
    if (!drawn.empty() && drawn != announced) {
        announceShown(drawn);
        announced = drawn;
    }
    drawn = drawing;
}
