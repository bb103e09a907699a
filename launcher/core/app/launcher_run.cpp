#include "launcher_run.h"

#include "catalogue_loader.h"
#include "langutil.h"
#include "launcher_hooks.h"
#include "page_background.h"
#include "pinyin.h"
#include "recent_list.h"
#include "scan_jobs.h"
#include "scan_state.h"
#include "screenwrapper.h"
#include "skin.h"
#include "slotctl.h"
#include "system_state.h"
#include "text_ids.h"
#include "theme_list.h"
#include "theme_path.h"
#include "window_restore.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

KeyShmInfo sShmInfo = {-1, nullptr};

// The end of a failed start: what was set up goes, the status is 2.
int fail(bool screen) {
    if (screen) ScreenUninit();
    UninitKeyShm(&sShmInfo);
    Mix_CloseAudio();
    TTF_Quit();
    SDL_Quit();
    return 2;
}

int startSdl() {
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0) {
        fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        UninitKeyShm(&sShmInfo);
        return 2;
    }
    tprintf("ttf inited\n");
    if (TTF_Init() != 0) {
        fprintf(stderr, "Couldn't initialize TTF: %s\n", SDL_GetError());
        SDL_Quit();
        UninitKeyShm(&sShmInfo);
        return 2;
    }
    SDL_setenv("zorvik_show", "yes", 1);
    SDL_setenv("SDL_AUDIODRIVER", "alsa", 1);
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 64) != 0) {
        tprintf("Mix_OpenAudio: %s\n", Mix_GetError());
        return fail(false);
    }
    Mix_AllocateChannels(4);
    SDL_ShowCursor(0);
    tprintf("sdl inited\n");
    if (ScreenInit(1280, 720, 32) != 0) {
        fprintf(stderr, "Couldn't set video mode in UI: %s\n", SDL_GetError());
        return fail(true);
    }
    return 0;
}

// The ROM counts on their thread while "LOADING" animates.
void countRoms() {
    sScanning = true;
    SDL_Thread* counting = SDL_CreateThread(prepare_job, "enableswapthread", nullptr);
    if (!counting) {
        prepare_job(nullptr);
        return;
    }
    draw_back_internal("", "", "");
    drawprogress(getLangStr(STRING_LOADING_CAPS), SDL_Rect{610, 345, 70, 40}, false);
    SDL_WaitThread(counting, nullptr);
}

void shutdown(std::vector<ZorvisWindow*>& stack) {
    freeWindows(stack);
    uninit_skin();
    ScreenUninit();
    saveRecentList();
    UninitKeyShm(&sShmInfo);
    tprintf("what happen\n");
    free(gThemePath);
    gThemePath = nullptr;
    Mix_CloseAudio();
    TTF_Quit();
    SDL_Quit();
}

}  // namespace

KeyShmInfo* launcherKeyShm() { return &sShmInfo; }

int runLauncher(int argc, char** argv) {
    const bool toStdout = argc > 1 && strncmp(argv[1], "-d", 2) == 0;
    // Line by line, so a log read while the launcher runs is whole.
    if (toStdout) setvbuf(stdout, nullptr, _IOLBF, 0);
    initLogger(toStdout ? 0 : 1);
    InitKeyShm(&sShmInfo);
    loadSystemState(&sShmInfo, &gThemePath);
    if (startSdl() != 0) return 2;
    installLauncherHooks(&sShmInfo);
    loadThemeList();
    init_def_skin(gDefaultTheme);
    if (!init_saved_skin(gThemeList)) {
        fprintf(stderr, "Couldn't initialize skin: %s\n", SDL_GetError());
        uninit_skin();
        return fail(true);
    }
    initLang();
    InitPinYinMap();
    loadEmusApps();
    countRoms();
    std::vector<ZorvisWindow*> stack;
    restoreWindowStack(stack);
    restoreRomPositions();
    runWindows(stack);
    shutdown(stack);
    return 0;
}
