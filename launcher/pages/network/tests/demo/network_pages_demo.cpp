// The Wi-Fi page or the hotspot page ("wifi" or "hotspot") as a player
// sees it, with the Wi-Fi monitor and the status callback running as in
// the launcher and the switches loaded from system.json. Each state put on
// the screen is announced on standard output ("shown wifi 0/33", "shown
// keyboard") one frame after it was presented, so a test knows when to take
// its screenshot. Waits are shortened; closing the page ends the program.
#include "float_window.h"
#include "ime_window.h"
#include "langutil.h"
#include "network_pages.h"
#include "notify_window.h"
#include "popup_window.h"
#include "progress_dialog.h"
#include "radio_mode.h"
#include "screenwrapper.h"
#include "sdl_wifi_host.h"
#include "skin.h"
#include "system_state.h"
#include "text_menu.h"
#include "theme_path.h"
#include "ui_hooks.h"
#include "wifi_connect.h"
#include "wifi_menu_drawer.h"
#include "wifi_monitor.h"
#include "wifi_status_callback.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char kDemoFolder[] = "/tmp/networkdemo";

// Under the page, as the tabbed main window is: once it is on top again
// the page has closed, and the program ends.
class Home : public ZorvisWindow {
public:
    Home() : ZorvisWindow(-1, MENU_FLOAT) {}
    int eventHandling() override { return EVENT_QUIT; }
    void draw() override {}
    void quit() override {}
    void init() override {}
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override {}
};

std::string describe(ZorvisWindow* window) {
    if (auto* popup = dynamic_cast<PopUpWindow*>(window)) return "popup " + std::to_string(popup->mMenu->mCurrentPos);
    if (dynamic_cast<ImeWindow*>(window)) return "keyboard";
    if (dynamic_cast<ProgressDialog*>(window)) return "progress";
    if (dynamic_cast<NotifyWindow*>(window)) return "notice";
    if (WifiMenuDrawer* menu = networkPageMenu(window)) {
        return std::string(window->mType == MENU_WIFI ? "wifi " : "hotspot ") + std::to_string(menu->mCurrentPos) +
               "/" + std::to_string(menu->getListNum());
    }
    return "";
}

std::string sDrawn, sAnnounced;

void announceFrame() {
    if (!sDrawn.empty() && sDrawn != sAnnounced) {
        printf("shown %s\n", sDrawn.c_str());
        fflush(stdout);
        sAnnounced = sDrawn;
    }
    sDrawn = gWinList && !gWinList->empty() ? describe(gWinList->back()) : "";
}

const char* titleText(int id) { return getLangStr(id); }

void enterAppFolder() {
    const std::string app = std::string(kDemoFolder) + "/app";
    mkdir(kDemoFolder, 0755);
    mkdir(app.c_str(), 0755);
    mkdir((app + "/bin").c_str(), 0755);
    symlink("/usr/zorvik/res", (app + "/res").c_str());
    if (chdir((app + "/bin").c_str()) != 0) perror("chdir");
}

}  // namespace

int main(int argc, char** argv) {
    const bool hotspot = argc > 1 && strcmp(argv[1], "hotspot") == 0;
    enterAppFolder();
    initLogger(1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_AUDIO) != 0 || TTF_Init() != 0) {
        fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        return 2;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 64) != 0) return 2;
    if (ScreenInit(1280, 720, 32) != 0) return 2;
    KeyShmInfo shm;
    InitKeyShm(&shm);
    loadSystemState(&shm, nullptr);
    initLang();
    init_def_skin(gDefaultTheme);
    gThemePath = strdup(kBuiltInThemeFolder);
    if (!init_skin(gDefaultTheme)) return 2;
    initJoyStick();
    gUiHooks.frameStart = announceFrame;
    gUiHooks.titleText = titleText;
    gNotifyTimeoutMs = 600000;
    radio::gApSettleMs = 50;
    gWifiConnectTimes = {100, 150, 11, 100};
    WifiMonitorTimes times;
    times.pauseMs = 300;
    times.scanSettleMs = 50;
    times.dhcpSettleMs = 50;
    SdlWifiHost host;
    startWifiMonitor(host, s_main_wifi_status_cb, times);

    std::vector<ZorvisWindow*> windows = {new Home(), hotspot ? newHotspotPage(&shm) : newWifiPage(&shm)};
    runWindows(windows);
    printf("ended\n");

    stopWifiMonitor();
    uninit_skin();
    ScreenUninit();
    Mix_CloseAudio();
    TTF_Quit();
    SDL_Quit();
    UninitKeyShm(&shm);
    return 0;
}
