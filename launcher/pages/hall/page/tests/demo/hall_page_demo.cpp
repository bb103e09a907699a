// The hall page as the Netplay tab shows it (no row numbers, no big
// picture, up does not wrap), or with --page as a page window shows it
// (row numbers, the focused game's picture), active from the start. FC
// games join the "FC Nintendo" emulator of the catalogue; the built-in
// systems are ARCADE, NEOGEO and FC. Each state put on the screen is
// announced once presented: "shown hall <position> <rows>", each row as
// label|second line|icon or -. A join ends the program.
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue_lists.h"
#include "demo_list_window.h"
#include "demo_screen.h"
#include "hall_menu.h"
#include "launcher_key_shm.h"
#include "list_rows.h"
#include "ui_hooks.h"
#include "window_types.h"

namespace {

HallMenu* sHall = nullptr;
std::string describe() {
    std::string text = "hall " + std::to_string(sHall->getCurrentPos());
    for (int i = 0; i < sHall->getListNum(); ++i) {
        auto* row = static_cast<TextMenuItemProvider*>(sHall->getItemByIndex(i));
        text +=
            (i ? "," : " ") + row->getLabel() + "|" + row->getSubLabel() + "|" + (row->getLabelIcon() ? "icon" : "-");
    }
    return text;
}

void announceFrame() { announceDrawn(gWinList && !gWinList->empty() ? describe() : ""); }

}  // namespace

int main(int argc, char** argv) {
    const bool asPage = argc > 1 && std::string(argv[1]) == "--page";
    if (startDemoScreen("/tmp/halldemo") != 0) return 2;
    InitKeyShm(launcherKeyShm());
    EmuItem fc;
    fc.label = "FC Nintendo";
    fc.launch = "/mnt/SDCARD/Emus/FC/launch.sh";
    gEmuList.push_back(fc);
    for (const char* system : {"ARCADE", "NEOGEO", "FC"}) {
        EmuItem builtIn;
        builtIn.label = system;
        gBuiltInEmuList.push_back(builtIn);
    }
    gUiHooks.frameStart = announceFrame;

    sHall = new HallMenu();
    if (!asPage) {
        sHall->mEnableUpLoop = false;
        sHall->setDrawNum(false);
        sHall->setDrawThumb(false);
        sHall->mEmptyTextInRect = true;
    }
    sHall->activate(true);
    std::vector<ZorvisWindow*> windows = {new DemoListWindow("Netplay", MENU_HALL, sHall)};
    runWindows(windows);
    printf("ended\n");
    stopDemoScreen();
    return 0;
}
