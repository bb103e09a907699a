// The factory windows over a plain page: "key" opens the IO test on top, "joypad" the stick calibration, "menu" the
// hardware test menu of console 0A1B2C3D4E.
// Each state put on the screen is announced once presented: "shown base",
// "shown key <lit keys> vib <0|1>", "shown joypad <step>", "shown menu <row> <verdicts>", "shown lcd <pattern>",
// "shown sound <level>", "shown usb <step> <countdown>", "shown sd <write done> <read done>" or "shown popup".
#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

#include "demo_list_window.h"
#include "demo_screen.h"
#include "hardware_test_menu.h"
#include "joypad_test_window.h"
#include "key_test_window.h"
#include "launcher_key_shm.h"
#include "lcd_test_window.h"
#include "page_frame.h"
#include "sd_card_test_window.h"
#include "sound_test_window.h"
#include "test_results.h"
#include "ui_hooks.h"
#include "usb_key_test_window.h"
#include "window_types.h"

namespace {

class BaseWindow : public ZorvisWindow {
public:
    BaseWindow() : ZorvisWindow(-1, MENU_DEVICE_INFO) {}
    // A frame every 50 ms, so that the page's return is announced.
    int eventHandling() override {
        SDL_Event event;
        SDL_WaitEventTimeout(&event, 50);
        return -1;
    }
    void draw() override { draw_back("System", mType, "", "", ""); }
    void quit() override {}
    void init() override {}
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override {}
};

std::string describe() {
    ZorvisWindow* top = gWinList->back();
    if (auto* keys = dynamic_cast<KeyTestWindow2*>(top)) {
        std::string text = "key";
        for (int k = 1; k < kTestKeyCount; ++k)
            if (keys->rules().lit(k)) text += " " + std::to_string(k);
        return text + " vib " + (keys->rules().vibrating() ? "1" : "0");
    }
    if (auto* lcd = dynamic_cast<LCDTestWindow*>(top)) return "lcd " + std::to_string(lcd->mPattern);
    if (auto* sound = dynamic_cast<SoundTestWindow*>(top)) return "sound " + std::to_string(sound->level());
    if (auto* usb = dynamic_cast<SDLKeyTestWindow*>(top))
        return "usb " + std::to_string(usb->steps().step()) + " " + std::to_string(usb->steps().countdown());
    if (auto* sd = dynamic_cast<SDCardTestWindow*>(top))
        return std::string("sd ") + (sd->bench().writeDone ? "1" : "0") + " " + (sd->bench().readDone ? "1" : "0");
    if (auto* list = dynamic_cast<DemoListWindow*>(top)) {
        std::string text = "menu " + std::to_string(list->mMenu->getCurrentPos());
        for (int i = 0; i < kHardwareTestCount; ++i) text += " " + std::to_string(gTestStatus[i]);
        return text;
    }
    if (auto* pad = dynamic_cast<JoypadTestWindow*>(top)) return "joypad " + std::to_string(pad->calibration().step());
    return top->mType == MENU_FLOAT ? "popup" : "base";
}

void announceFrame() { announceDrawn(gWinList && !gWinList->empty() ? describe() : ""); }

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (startDemoScreen("/tmp/factorydemo") != 0) return 2;
    InitKeyShm(launcherKeyShm());
    gUiHooks.frameStart = announceFrame;
    std::vector<ZorvisWindow*> windows = {new BaseWindow()};
    if (what == "key") windows.push_back(new KeyTestWindow2());
    if (what == "menu")
        windows.push_back(new DemoListWindow("Hardware Test", MENU_HW_TEST, new HardwareTestMenu("0A1B2C3D4E")));
    if (what == "joypad") windows.push_back(new JoypadTestWindow());
    runWindows(windows);
    printf("ended\n");
    stopDemoScreen();
    return 0;
}
