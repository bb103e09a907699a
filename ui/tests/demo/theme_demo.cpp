// A page of the built-in theme for screenshots: background, navigation bar
// with live status icons, hint bar with the clock, and the busy animation.
// The scene (title, page type, clock mode, radios, busy job) comes from
// /tmp/themedemo/scene, one key=value a line, read every frame; the device
// state (battery, processes, /dev/dsp1, key shared memory) is the device's.
#include "demo_screen.h"
#include "langutil.h"
#include "page_background.h"
#include "page_frame.h"
#include "scan_state.h"
#include "skin.h"
#include "status_bar.h"
#include "system_state.h"
#include "wifi_status.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char kScene[] = "/tmp/themedemo/scene";

std::map<std::string, std::string> readScene() {
    std::map<std::string, std::string> scene;
    std::ifstream in(kScene);
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        if (eq != std::string::npos) scene[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return scene;
}

std::string value(const std::map<std::string, std::string>& scene, const char* key, const char* fallback) {
    auto it = scene.find(key);
    return it == scene.end() ? fallback : it->second;
}

// The Bluetooth list of the scene: "kind@address" words, comma separated.
std::vector<std::pair<std::string, std::string>> sBtDevices;

int countBt() { return static_cast<int>(sBtDevices.size()); }
int findBt(const char* pattern, std::string& address) {
    for (const auto& device : sBtDevices) {
        if (device.first.find(pattern) != std::string::npos) {
            address = device.second;
            return 1;
        }
    }
    return 0;
}

void applyRadios(const std::map<std::string, std::string>& scene) {
    WPA_MSG msg{};
    std::string rssi = value(scene, "wifi_rssi", "");
    if (!rssi.empty()) {
        msg.stage = WIFI_STAGE_CONNECTED;
        msg.sig.rssi = atoi(rssi.c_str());
    }
    storeWpaMsg(msg);
    sBtDevices.clear();
    std::stringstream list(value(scene, "bt", ""));
    std::string word;
    while (std::getline(list, word, ',')) {
        size_t at = word.find('@');
        if (at != std::string::npos) sBtDevices.emplace_back(word.substr(0, at), word.substr(at + 1));
    }
}

std::string sShownId;

// Runs beside the busy animation and ends the job when the scene changes.
int busyJob(void*) {
    const std::string id = value(readScene(), "id", "");
    int announced = 0;
    while (true) {
        SDL_Delay(100);
        auto scene = readScene();
        if (value(scene, "busy", "0") != "1" || value(scene, "id", "") != id) break;
        if (++announced == 4) {
            printf("shown %s\n", value(scene, "id", "").c_str());
            fflush(stdout);
        }
    }
    sScanning = false;
    return 0;
}

bool quitAsked() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return true;
    }
    return false;
}

}  // namespace

int main() {
    if (startDemoScreen("/tmp/themedemo/app") != 0) return 2;
    gStatusBarSources.countConnectedBtDevices = countBt;
    gStatusBarSources.getSpecifcBTDev = findBt;

    for (int frame = 0; !quitAsked(); ++frame) {
        auto scene = readScene();
        if (value(scene, "quit", "0") == "1") break;
        set24HourClockFlag(atoi(value(scene, "clock24", "1").c_str()));
        applyRadios(scene);
        const std::string id = value(scene, "id", "");
        if (value(scene, "busy", "0") == "1") {
            sTotalCount = atoi(value(scene, "total", "0").c_str());
            sScanningCount = atoi(value(scene, "done", "0").c_str());
            sScanning = true;
            SDL_Thread* job = SDL_CreateThread(busyJob, "busyjob", nullptr);
            drawprogress(getLangStr(STRING_LOADING), SDL_Rect{610, 300, 70, 120}, value(scene, "counter", "0") == "1");
            SDL_WaitThread(job, nullptr);
            continue;
        }
        const std::string title = value(scene, "title", "ZORVIK");
        draw_back(title.c_str(), atoi(value(scene, "type", "0").c_str()), "", "", "");
        ScreenUpdateAndFlip();
        if (id != sShownId && frame > 2) {
            sShownId = id;
            printf("shown %s\n", id.c_str());
            fflush(stdout);
        }
        SDL_Delay(100);
    }
    stopDemoScreen();
    return 0;
}
