// The Wi-Fi page or the hotspot page ("wifi" or "hotspot") as a player
// sees it, with the Wi-Fi monitor and the status callback running as in
// the launcher and the switches loaded from system.json. Each state put on
// the screen is announced on standard output ("shown wifi 0/33", "shown
// keyboard") one frame after it was presented, so a test knows when to take
// its screenshot. Waits are shortened; closing the page ends the program.
#include "demo_screen.h"
#include "float_window.h"
#include "ime_window.h"
#include "langutil.h"
#include "network_pages.h"
#include "notify_window.h"
#include "popup_window.h"
#include "progress_dialog.h"
#include "radio_mode.h"
#include "sdl_wifi_host.h"
#include "system_state.h"
#include "text_menu.h"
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

#include <cstdio>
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

void announceFrame() { announceDrawn(gWinList && !gWinList->empty() ? describe(gWinList->back()) : ""); }

}  // namespace

int main(int argc, char** argv) {
    const bool hotspot = argc > 1 && strcmp(argv[1], "hotspot") == 0;
    initLogger(1);
    if (startDemoDisplay(std::string(kDemoFolder) + "/app") != 0) return 2;
    KeyShmInfo shm;
    InitKeyShm(&shm);
    loadSystemState(&shm, nullptr);
    if (applyDemoLooks() != 0) return 2;
    initJoyStick();
    gUiHooks.frameStart = announceFrame;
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
    stopDemoProgram();
    UninitKeyShm(&shm);
    return 0;
}
