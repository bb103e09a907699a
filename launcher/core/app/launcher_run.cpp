#include "launcher_run.h"

#include "card_folders.h"
#include "catalogue_loader.h"
#include "device_events.h"
#include "device_setup.h"
#include "hotplug_thread.h"
#include "lang.h"
#include "langutil.h"
#include "launcher_globals.h"
#include "launcher_hooks.h"
#include "launcher_key_shm.h"
#include "launcher_services.h"
#include "launcher_shutdown.h"
#include "page_background.h"
#include "pinyin.h"
#include "routine_thread.h"
#include "scan_jobs.h"
#include "scan_state.h"
#include "screenwrapper.h"
#include "sdl_setup.h"
#include "skin.h"
#include "system_setup.h"
#include "system_state.h"
#include "text_ids.h"
#include "theme_list.h"
#include "theme_path.h"
#include "window_restore.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

#include <SDL2/SDL.h>
#include <malloc.h>

#include <cstdio>
#include <cstring>

namespace {

// One malloc arena for every thread, and pictures (a screen of them is
// 3.6 MB) taken from it rather than mapped apart: a block a decoding worker
// or a replaced texture frees is reused, where a new mapping would fault
// in fresh pages (a few ms for each screen-sized picture at start-up) and a
// worker's own arena would keep what it freed to itself.
void shareMallocArena() {
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 8 << 20);
}

void startLogger(int argc, char** argv) {
    const bool toStdout = argc > 1 && strncmp(argv[1], "-d", 2) == 0;
    // Line by line, so a log read while the launcher runs is whole.
    if (toStdout) setvbuf(stdout, nullptr, _IOLBF, 0);
    initLogger(toStdout ? 0 : 1);
}

// The ROM counts on their thread while "LOADING" animates.
void countRoms() {
    sScanning = true;
    SDL_Thread* counting = SDL_CreateThread(prepare_job, "enableswapthread", nullptr);
    if (!counting) {
        prepare_job(nullptr);
        return;
    }
    choosePageBackground("", "", "");
    drawprogress(getLangStr(STRING_LOADING_CAPS), SDL_Rect{610, 345, 70, 40}, false);
    SDL_WaitThread(counting, nullptr);
}

void startStore() {
    for (const char* folder : {"/mnt/UDISK/Store/", "/mnt/UDISK/Apps", "/mnt/UDISK/Downloads"}) makeOpenFolder(folder);
    if (gLauncherServices.loadStore) gLauncherServices.loadStore();
}

void startServiceThreads() {
    startRoutineThread(launcherKeyShm());
    startHotplugThread();
}

}  // namespace

int runLauncher(int argc, char** argv) {
    shareMallocArena();
    startLogger(argc, argv);
    loadSystemFunction();
    InitKeyShm(launcherKeyShm());
    loadSystemState(launcherKeyShm(), &gThemePath);
    // The saved theme's pictures decode while the device and screen come up.
    prefetchSkinPictures(gThemePath);
    startEarlyServices();
    if (startSdl() != 0) return 2;
    installLauncherHooks();
    installDeviceEventHooks();
    setOpaqueUiLayer();
    initJoyStick();
    chooseAudioDevice();
    if (openMixer() != 0 || openScreen() != 0) return 2;
    addScreenReleaseHook(releaseAppIcons);
    setupLeds(launcherKeyShm());
    linkSavedTimeZone();
    followNetworkTimeSwitch();
    loadThemeList();
    init_def_skin(gDefaultTheme);
    setupCpu();
    if (!init_saved_skin(gThemeList)) return skinFailed();
    startStore();
    prepareCardFolders();
    initLang();
    startServiceThreads();
    setupRumble(launcherKeyShm());
    InitPinYinMap();
    takeWifiDownWhenOff();
    loadEmusApps();
    restoreDeviceLevels(launcherKeyShm());
    startBackgroundMusic(launcherKeyShm());
    countRoms();
    std::vector<ZorvisWindow*> stack;
    restoreWindowStack(stack);
    restoreRomPositions();
    runWindows(stack);
    shutdownLauncher(stack);
    return 0;
}
