// One settings page on the screen, for a player's look and the keys of a
// test: "rows" (every kind of row the pages are made of), "display",
// "volume" or "keymap". Each frame on the screen is announced one frame
// later as "shown <cursor> <the cursor row's value>", so a test knows when
// to take its screenshot. B closes the page (which saves system.json) and
// ends the demo.
#include "display_page.h"
#include "langutil.h"
#include "level_handlers.h"
#include "page_frame.h"
#include "screenwrapper.h"
#include "setting_switches.h"
#include "skin.h"
#include "system_state.h"
#include "theme_path.h"
#include "ui_hooks.h"
#include "volume_keymap_pages.h"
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

// The X and GL libraries keep a few buffers until exit; a sanitizer build
// would report them as the demo's status.
extern "C" int __lsan_is_turned_off() { return 1; }

namespace {

// A value that only shows, like the time zone row's.
class FixedValue : public ValueHandler {
public:
    explicit FixedValue(const char* text) : mText(text) {}
    int changeValue(int) override { return 1; }
    const char* getShowValue() override { return mText; }
    const char* mText;
};

// Every kind of row: ticked label, label with value, picture, text in
// place of a picture, switch, value between arrows, plain value.
class RowsPage : public SettingMenu {
public:
    explicit RowsPage(KeyShmInfo* shm) : mTick(LoadZorvikSurface(gThemePath, "skin/tick-focused.png")) {
        appendRow(new SettingItem(mSelBG, mNormalBG, STRING_DEFAULT, "", nullptr, mTick));
        insertSettingItem(STRING_MEMORY, "1024M");
        appendRow(new SettingIconItem(mSelBG, mNormalBG, LoadZorvikSurface(gThemePath, "skin/ic-game.png"), "Game"));
        appendRow(new SettingIconItem(mSelBG, mNormalBG, nullptr, "Deutsch"));
        addSwitchRow(STRING_NETPLAY, new NetplaySwitch(shm), mSwitches);
        addValueRow(STRING_VOLUME, new VolumeHandler(shm), mValues.look());
        addValueRow(STRING_TIME_ZONE, new FixedValue("Europe/Paris"), ValueRowLook{});
    }
    ~RowsPage() override {
        freeListItem();
        delete mTick;
    }

private:
    ZorvikSurface* mTick;
    SwitchPictures mSwitches;
    ValueRowPictures mValues;
};

class PageWindow : public ZorvisWindow {
public:
    PageWindow(int title, int type, SettingMenu* page) : ZorvisWindow(title, type), mPage(page) {}
    ~PageWindow() override { delete mPage; }
    int eventHandling() override {
        const int code = mPage->eventHandling();
        return code == EVENT_CLOSE_WINDOW ? EVENT_POP_WINDOW : code;  // the last window: the demo ends
    }
    void draw() override {
        draw_back(getLangStr(mTitleStrIdx), mType, "", "", "");
        mPage->draw();
    }
    void quit() override {}
    void init() override {}
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override {}

    SettingMenu* mPage;
};

std::string sShown;

std::string describe() {
    if (!gWinList || gWinList->empty()) return "";
    SettingMenu* page = static_cast<PageWindow*>(gWinList->back())->mPage;
    std::string state = std::to_string(page->mCurrentPos);
    if (auto* row = dynamic_cast<SettingValueItem*>(page->rowAt(page->mCurrentPos))) {
        state += std::string(" ") + row->mBuf;
    } else if (auto* row = dynamic_cast<SettingSwitchItem*>(page->rowAt(page->mCurrentPos))) {
        state += row->mSwitchHandler->getValue() ? " on" : " off";
    }
    return state;
}

// Start of each frame: the previous one is on the screen now.
std::string sDrawn;
void announceFrame() {
    if (!sDrawn.empty() && sDrawn != sShown) {
        sShown = sDrawn;
        printf("shown %s\n", sShown.c_str());
        fflush(stdout);
    }
    sDrawn = describe();
}

void enterAppFolder() {
    mkdir("/tmp/settingsdemo", 0755);
    mkdir("/tmp/settingsdemo/bin", 0755);
    symlink("/usr/zorvik/res", "/tmp/settingsdemo/res");
    if (chdir("/tmp/settingsdemo/bin") != 0) perror("chdir");
}

}  // namespace

int main(int argc, char** argv) {
    const std::string which = argc > 1 ? argv[1] : "rows";
    enterAppFolder();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0 || TTF_Init() != 0) return 2;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 64) != 0) return 2;
    if (ScreenInit(1280, 720, 32) != 0) return 2;
    KeyShmInfo shm = {-1, nullptr};
    InitKeyShm(&shm);
    loadSystemState(&shm, nullptr);
    gStatusBarSources.keyShm = &shm;
    initLang();
    init_def_skin(gDefaultTheme);
    gThemePath = strdup(kBuiltInThemeFolder);
    if (!init_skin(gDefaultTheme)) return 2;
    gUiHooks.frameStart = announceFrame;

    PageWindow* window = nullptr;
    if (which == "display") {
        window = new PageWindow(STRING_DISPLAY, MENU_DISPLAY, new SettingDispalyMenu(&shm));
    } else if (which == "volume") {
        window = new PageWindow(STRING_VOLUME_MENU, MENU_VOLUME, new SettingVolumeMenu(&shm));
    } else if (which == "keymap") {
        window = new PageWindow(STRING_KEYMAP, MENU_KEYMAP, new SettingKeymapMenu(&shm));
    } else {
        window = new PageWindow(STRING_SETTING, MENU_SYSTEM, new RowsPage(&shm));
    }
    std::vector<ZorvisWindow*> windows = {window};
    runWindows(windows);

    uninit_skin();
    ScreenUninit();
    Mix_CloseAudio();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
