// The video player: one window stack with the player window on it, the
// UI layer made see-through over the decoder's video layer, player.json
// read at start and written at a normal end.
#include "display_control.h"
#include "player_browser.h"
#include "player_events.h"
#include "player_settings.h"
#include "player_skin.h"
#include "player_texts.h"
#include "player_window.h"
#include "screenwrapper.h"
#include "sdl_wifi_host.h"
#include "skin.h"
#include "slotctl.h"
#include "status_bar.h"
#include "system_state.h"
#include "text_draw.h"
#include "theme_path.h"
#include "ui_hooks.h"
#include "wifi_monitor.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <vector>

KeyShmInfo gShmInfo = {-1, nullptr};

namespace {

// Has static lifetime because the monitor gets it at startWifiMonitor and is stopped only near the
// end of main.
SdlWifiHost sWifiHost;

// SDL_ttf is shut down before SDL, the reverse of the start order. A nonzero code ends the process
// here, so the call does not return; with 0 it returns and main gives the exit status.
void cleanup(int exitcode) {
    tprintf("cleanup close ttf\n");
    TTF_Quit();
    tprintf("cleanup close sdl\n");
    SDL_Quit();
    tprintf("quit\n");
    if (exitcode != 0) exit(exitcode);
}

// What the player's toolkit does differently from the launcher's.
void setToolkitHooks() {
    gUiHooks.textOf = player::getLangStr;
    gUiHooks.titleText = player::getLangStr;
    gUiHooks.storageCodes = kPlayerStorageCodes;
    gUiHooks.noWindowStateFiles = true;
    gUiHooks.imageFallbackRoot = player::kFallbackRoot;
    gUiHooks.fileFilter = file_filter;
    gUiHooks.makeFileAction = makePlayerFileAction;
    gStatusBarSources.keyShm = &gShmInfo;
}

// Does nothing without a background picture. Each of the two flips gets a completely redrawn
// frame, so neither depends on what the buffer held after the flip before it. It must run before
// uninit_skin and ScreenUninit, as it still draws.
void showExitScreen() {
    if (!background) return;
    for (int i = 0; i < 2; ++i) {
        drawPictureAt(background, 0, 0);
        DrawString(gListFontTxt, SDL_Rect{0, 0, 1280, 720}, player::getLangStr(player::STRING_LOADING_SMALL),
                   gListColorTxt, ALIGN_CENTER, false);
        ScreenUpdateAndFlip();
    }
}

}  // namespace

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    initLogger(1);
    tprintf("start %ld\n", static_cast<long>(systemms()));
    disp2_ui_transparent(1);
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
        tprintf("Couldn't initialize SDL: %s\n", SDL_GetError());
        return 2;
    }
    tprintf("ttf inited\n");
    // Each failed step undoes only what was started before it: nothing after SDL_Init, SDL alone
    // here, and screen, TTF and SDL after ScreenInit.
    if (TTF_Init() < 0) {
        tprintf("Couldn't initialize TTF: %s\n", SDL_GetError());
        SDL_Quit();
        return 2;
    }
    initJoyStick();
    SDL_ShowCursor(0);
    tprintf("sdl inited\n");
    if (ScreenInit(1280, 720, 32) < 0) {
        tprintf("Couldn't set video mode in UI: %s\n", SDL_GetError());
        ScreenUninit();
        // Does not come back, since the code is not 0; the lines below can count on a working
        // screen.
        cleanup(2);
    }
    startWifiMonitor(sWifiHost, nullptr);
    loadPlayerConfig();
    tprintf("screen inited\n");
    InitKeyShm(&gShmInfo);
    loadSystemState(&gShmInfo, &gThemePath);
    // The fallback is duplicated on the heap because gThemePath is passed to free() at the end,
    // which a constant string would not survive.
    if (!gThemePath) gThemePath = strdup(player::kFallbackRoot);
    setToolkitHooks();
    player::init_skin();
    player::initLang();

    std::vector<ZorvisWindow*> windows;
    // Needs loadPlayerConfig to have run, as that fills gSavedDir. The pointer handed over belongs
    // to gSavedDir and holds only until that string is changed. With no saved folder the window
    // gets null, not an empty string.
    auto* window = new PlayerWindow(gSavedDir.empty() ? nullptr : gSavedDir.c_str(), systemDecoderHost());
    window->init();
    windows.push_back(window);
    tprintf("runWindows %ld\n", static_cast<long>(systemms()));
    runWindows(windows);

    showExitScreen();
    player::uninit_skin();
    ScreenUninit();
    // The joystick has to be closed while SDL is still up, so this comes before cleanup, which
    // calls SDL_Quit.
    if (gJoystick) SDL_JoystickClose(gJoystick);
    gJoystick = nullptr;
    stopWifiMonitor();
    savePlayerConfig();
    free(gThemePath);
    gThemePath = nullptr;
    cleanup(0);
    return 0;
}
