// A ROM list page as a player sees it: one emulator's ROM rows, whose X
// opens the emulator's launch list and whose A launches. Each state put
// on the screen is announced on standard output ("shown page 1", "shown
// launch list 2") one frame after it was presented, so a test knows when
// to take its screenshot. A launch ends the program with the code.
#include "demo_list_window.h"
#include "demo_screen.h"
#include "emu_action.h"
#include "langutil.h"
#include "launch_handoff.h"
#include "list_rows.h"
#include "loading_screen.h"
#include "popup_window.h"
#include "text_menu.h"
#include "ui_hooks.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kDemoFolder[] = "/tmp/romrowsdemo";

EmuItem sEmu;

// The emulator's three ROMs, each row with the action that launches it.
TextMenu* romRows() {
    auto* rows = new TextMenu("skin/list-item-1line-sort-bg-f.png", "skin/list-item-1line-sort-bg-n.png", 6, 0);
    rows->setDrawNum(false);
    for (const char* name : {"Hero's Quest", "Space \"Ace\"", "Tetris $(DX)"}) {
        std::string rom = std::string("/mnt/SDCARD/Roms/FC/") + name + ".nes";
        auto* action = new EmuAction(&sEmu, name, rom.c_str(), "", MENU_EMU_ROMS, true, 0, -1);
        rows->mItemList.push_back(new TextMenuItem(name, action, true));
    }
    return rows;
}

std::string describe(ZorvisWindow* window) {
    if (auto* popup = dynamic_cast<PopUpWindow*>(window))
        return "launch list " + std::to_string(popup->mMenu->mCurrentPos);
    if (auto* page = dynamic_cast<DemoListWindow*>(window)) return "page " + std::to_string(page->mMenu->mCurrentPos);
    return "";
}

// Start of each frame: the previous frame is on the screen now.
void announceFrame() { announceDrawn(gWinList && !gWinList->empty() ? describe(gWinList->back()) : ""); }

}  // namespace

int main() {
    if (startDemoProgram(std::string(kDemoFolder) + "/app") != 0) return 2;
    initJoyStick();
    gUiHooks.frameStart = announceFrame;
    gLaunchHooks.showLoadingScreen = showLoadingScreen;

    sEmu.label = "FC";
    sEmu.launch = "/mnt/SDCARD/Emus/FC/launch.sh";
    sEmu.launchlist = {{"Fast", "/mnt/SDCARD/Emus/FC/fast.sh"},
                       {"Accurate", "/mnt/SDCARD/Emus/FC/accurate.sh"},
                       {"With shaders", "/mnt/SDCARD/Emus/FC/shaders.sh"}};

    std::vector<ZorvisWindow*> windows = {new DemoListWindow(sEmu.label.c_str(), MENU_EMU_ROMS, romRows())};
    runWindows(windows);
    printf("ended\n");
    stopDemoProgram();
    return 0;
}
