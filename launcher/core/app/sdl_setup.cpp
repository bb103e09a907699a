/*
 * Brings SDL up in stages and takes it down again. runLauncher calls startSdl, openMixer and
 * openScreen in that order; each returns 0 to go on, or 2 after undoing the earlier stages.
 * Failures inside startSdl end through endEarly, later ones through endAfterSdl, which shares
 * cleanup with the normal shutdown.
 */
#include "sdl_setup.h"

#include "launcher_globals.h"
#include "launcher_key_shm.h"
#include "launcher_services.h"
#include "screenwrapper.h"
#include "skin.h"
#include "system_setup.h"
#include "zorvik_logger.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>

namespace {

// Before SDL runs: the services started so far and the key shared memory.
int endEarly() {
    dropSkinPrefetch();
    stopEarlyServices();
    UninitKeyShm(launcherKeyShm());
    return 2;
}

// Background work is ended before cleanup shuts SDL down; cleanup hands the 2 back as the
// launcher's status.
int endAfterSdl() {
    finishSystemCommands();
    stopEarlyServices();
    UninitKeyShm(launcherKeyShm());
    return cleanup(2);
}

}  // namespace

int startSdl() {
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0) {
        fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        return endEarly();
    }
    tprintf("ttf inited\n");
    if (TTF_Init() != 0) {
        fprintf(stderr, "Couldn't initialize TTF: %s\n", SDL_GetError());
        // Its decoders use SDL's thread records, which SDL_Quit frees.
        dropSkinPrefetch();
        SDL_Quit();
        return endEarly();
    }
    SDL_setenv("zorvik_show", "yes", 1);
    // SDL_Init left audio out, so the driver name is set in time for Mix_OpenAudio, which starts
    // the audio subsystem.
    SDL_setenv("SDL_AUDIODRIVER", "alsa", 1);
    return 0;
}

int openMixer() {
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 64) != 0) {
        tprintf("Mix_OpenAudio: %s\n", Mix_GetError());
        return endAfterSdl();
    }
    Mix_AllocateChannels(4);
    SDL_ShowCursor(0);
    tprintf("sdl inited\n");
    return 0;
}

int openScreen() {
    if (ScreenInit(1280, 720, 32) == 0) return 0;
    fprintf(stderr, "Couldn't set video mode in UI: %s\n", SDL_GetError());
    ScreenUninit();
    return endAfterSdl();
}

int skinFailed() {
    fprintf(stderr, "Couldn't initialize skin: %s\n", SDL_GetError());
    uninit_skin();
    ScreenUninit();
    return endAfterSdl();
}

void startBackgroundMusic(KeyShmInfo* keyShm) {
    if (gBGMMusic) Mix_PlayMusic(gBGMMusic, -1);
    // A negative reading counts as 0. Slot 10 gives 10 * 64 / 20 = 32, and slot 20 gives 64, half
    // of SDL_mixer's maximum of 128.
    const int slot = GetKeyShm(keyShm, MONITOR_BGM_VOLUME);
    // Slot levels 0..20 over half the mixer's range.
    const int volume = (slot > 0 ? slot : 0) * 64 / 20;
    Mix_VolumeMusic(volume);
    tprintf("restore background music volume %d\n", volume);
}

int cleanup(int status) {
    SDL_setenv("zorvik_show", "no", 1);
    Mix_CloseAudio();
    TTF_Quit();
    dropSkinPrefetch();
    SDL_Quit();
    tprintf("quit\n");
    return status;
}
