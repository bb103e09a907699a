// The file browser on the widget demo, rooted at "/mnt/" as the launcher's
// is: the root read on a "rombrowser" thread, folders opened through the
// folder hand-over, a chosen game announced. Also how the power-off
// progress dialog is announced.
#include "dirdata.h"
#include "file_browser_menu.h"
#include "langutil.h"
#include "menu_actions.h"
#include "page_frame.h"
#include "progress_dialog.h"
#include "scan_state.h"
#include "text_ids.h"
#include "ui_hooks.h"
#include "widget_pages.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <string>

namespace {

// As the launcher's file action: a folder asks the browser for itself, a
// game is only named here.
class DemoFileAction : public Action {
public:
    DemoFileAction(std::string path, int kind) : Action(-1), mPath(std::move(path)), mKind(kind) {}
    int dowork(void*) override {
        if (mKind == DIR_ENTRY_FOLDER) return requestFolderChange(mPath);
        announce("chose " + mPath);
        return -1;
    }
    std::string mPath;
    int mKind;
};

Action* demoFileAction(const char* path, int kind) { return new DemoFileAction(path, kind); }

bool gamesOnly(const char* name, const char*) {
    const char* dot = std::strrchr(name, '.');
    if (!dot) return false;
    for (const char* ext : {".nes", ".sfc", ".gba", ".gb", ".md", ".zip"}) {
        if (strcasecmp(dot, ext) == 0) return true;
    }
    return false;
}

class BrowserPage : public ZorvisWindow {
public:
    BrowserPage() : ZorvisWindow(-1, MENU_FILE), mMenu(new FileBrowserMenu("/mnt/")) {}
    ~BrowserPage() override { delete mMenu; }
    int eventHandling() override {
        const int code = mMenu->eventHandling();
        return code == EVENT_CLOSE_WINDOW ? code : -1;
    }
    void draw() override {
        draw_back(getLangStr(STRING_FILE), mType, "", "", "");
        mMenu->draw();
    }
    void quit() override {}
    void init() override {
        sScanning.store(true);
        SDL_Thread* reader = SDL_CreateThread(prepare_file_browser_thread, "rombrowser", mMenu);
        SDL_WaitThread(reader, nullptr);
    }
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override {}

    std::string state() const {
        const std::string& folder = mMenu->mBrowser.mDirList.back();
        return "browser " + folder + " " + std::to_string(mMenu->mCurrentPos) + "/" +
               std::to_string(mMenu->getListNum());
    }

    FileBrowserMenu* mMenu;
};

int openBrowser(void*) {
    gUiHooks.makeFileAction = demoFileAction;
    gUiHooks.fileFilter = gamesOnly;
    pushWindow(new BrowserPage());
    return -1;
}

Action* browserAction() { return new GeneralAction(-1, openBrowser, nullptr, false); }
DemoPageRegistration sBrowser("File browser", 84, browserAction);

std::string describeBrowser(ZorvisWindow* window) {
    auto* page = dynamic_cast<BrowserPage*>(window);
    return page ? page->state() : "";
}
DemoPageRegistration sBrowserDescriber(describeBrowser);

// The power-off progress dialog holds the loop while its job runs; it is
// announced once the job has ended.
std::string describePoweroff(ZorvisWindow* window) {
    auto* dialog = dynamic_cast<ProgressDialog*>(window);
    return dialog && dialog->mDialogTitleStrIdx == STRING_POWER_OFF ? "poweroff progress" : "";
}
DemoPageRegistration sPoweroffDescriber(describePoweroff);

}  // namespace
