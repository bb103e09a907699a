// A ROM list page as a player sees it: one emulator's ROM rows, whose X
// opens the emulator's launch list and whose A launches. Each state put
// on the screen is announced on standard output ("shown page 1", "shown
// launch list 2") one frame after it was presented, so a test knows when
// to take its screenshot. A launch ends the program with the code.
#include "emu_action.h"
#include "langutil.h"
#include "launch_handoff.h"
#include "list_rows.h"
#include "loading_screen.h"
#include "page_frame.h"
#include "popup_window.h"
#include "screenwrapper.h"
#include "skin.h"
#include "text_menu.h"
#include "theme_path.h"
#include "ui_hooks.h"
#include "window_types.h"
#include "zorvik_event.h"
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

const char kDemoFolder[] = "/tmp/romrowsdemo";

// The rows' actions receive its address, so it is static and outlives the page.
EmuItem sEmu;

class RomsPage : public ZorvisWindow {
public:
    RomsPage() : ZorvisWindow(-1, MENU_EMU_ROMS) {
        mMenu = new TextMenu("skin/list-item-1line-sort-bg-f.png", "skin/list-item-1line-sort-bg-n.png", 6, 0);
        mMenu->setDrawNum(false);
        // The names hold quotes and $(), which a shell would interpret, so a launch shows whether
        // a path arrives as one unchanged argument.
        for (const char* name : {"Hero's Quest", "Space \"Ace\"", "Tetris $(DX)"}) {
            std::string rom = std::string("/mnt/SDCARD/Roms/FC/") + name + ".nes";
            auto* action = new EmuAction(&sEmu, name, rom.c_str(), "", MENU_EMU_ROMS, true, 0, -1);
            mMenu->mItemList.push_back(new TextMenuItem(name, action, true));
        }
    }
    ~RomsPage() override { delete mMenu; }
    int eventHandling() override {
        const int code = mMenu->eventHandling();
        // A close request becomes -1, so the caller never sees this page ask to be closed.
        return code == EVENT_CLOSE_WINDOW ? -1 : code;
    }
    void draw() override {
        draw_back(sEmu.label.c_str(), mType, "", "", "");
        mMenu->draw();
    }
    void quit() override {}
    void init() override {}
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override { mMenu->refresh(); }

    TextMenu* mMenu;
};

// Positions count from 0, so "launch list 1" is the second entry. A window of another type gives
// an empty text, which announceFrame does not print.
std::string describe(ZorvisWindow* window) {
    if (auto* popup = dynamic_cast<PopUpWindow*>(window))
        return "launch list " + std::to_string(popup->mMenu->mCurrentPos);
    if (auto* page = dynamic_cast<RomsPage*>(window)) return "page " + std::to_string(page->mMenu->mCurrentPos);
    return "";
}

std::string sDrawn, sAnnounced;

// Start of each frame: the previous frame is on the screen now.
void announceFrame() {
    // Only a change is printed. The first frame finds sDrawn empty and notes "page 0"; the second
    // prints "shown page 0"; later frames stay silent until the state differs. Going back to an
    // earlier state prints it again.
    if (!sDrawn.empty() && sDrawn != sAnnounced) {
        printf("shown %s\n", sDrawn.c_str());
        // Output into a pipe is buffered in blocks; without the flush a waiting test would not see
        // the line in time.
        fflush(stdout);
        sAnnounced = sDrawn;
    }
    // Notes the topmost window for the next call, as this frame has yet to be presented.
    sDrawn = gWinList && !gWinList->empty() ? describe(gWinList->back()) : "";
}

const char* titleText(int id) { return getLangStr(id); }

// Builds an app folder with bin as the working directory and res beside it. What an earlier run
// left makes mkdir and symlink fail and is used again; a failed chdir is reported, but the program
// goes on.
void enterAppFolder() {
    const std::string app = std::string(kDemoFolder) + "/app";
    mkdir(kDemoFolder, 0755);
    mkdir(app.c_str(), 0755);
    mkdir((app + "/bin").c_str(), 0755);
    symlink("/usr/zorvik/res", (app + "/res").c_str());
    if (chdir((app + "/bin").c_str()) != 0) perror("chdir");
}

}  // namespace

int main() {
    enterAppFolder();
    // Set before SDL_Init, which picks the audio driver. The last argument 0 keeps a driver the
    // caller has already chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_AUDIO) != 0 || TTF_Init() != 0) {
        fprintf(stderr, "Couldn't initialize SDL: %s\n", SDL_GetError());
        return 2;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 64) != 0) return 2;
    if (ScreenInit(1280, 720, 32) != 0) return 2;
    initLang();
    init_def_skin(gDefaultTheme);
    gThemePath = strdup(kBuiltInThemeFolder);
    if (!init_skin(gDefaultTheme)) return 2;
    initJoyStick();
    gUiHooks.frameStart = announceFrame;
    gUiHooks.titleText = titleText;
    gLaunchHooks.showLoadingScreen = showLoadingScreen;

    // Filled before the page is made and before any row can launch.
    sEmu.label = "FC";
    sEmu.launch = "/mnt/SDCARD/Emus/FC/launch.sh";
    // The order is that of the list on the screen: position 1, "Accurate", starts accurate.sh,
    // which the test relies on.
    sEmu.launchlist = {{"Fast", "/mnt/SDCARD/Emus/FC/fast.sh"},
                       {"Accurate", "/mnt/SDCARD/Emus/FC/accurate.sh"},
                       {"With shaders", "/mnt/SDCARD/Emus/FC/shaders.sh"}};

    std::vector<ZorvisWindow*> windows = {new RomsPage()};
    runWindows(windows);
    // Reached only when runWindows returns, so a crash leaves no such line in the output.
    printf("ended\n");

    uninit_skin();
    ScreenUninit();
    Mix_CloseAudio();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
