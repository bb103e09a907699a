// The widget test page: a home list whose rows open each widget of the
// toolkit (dialogs, pop-up menu, progress dialog, notice, countdown, a
// searched list, and whatever other pages registered themselves, see
// widget_pages.h). Each state put on the screen is announced on standard
// output ("shown <state>") one frame after it was presented, so a test
// knows when to take its screenshot. MENU on the home page ends it. The
// toolkit's power-off reactions are on: the power key held, or the key
// monitor's flag, opens the power-off dialogs.
#include "demo_screen.h"
#include "device_events.h"
#include "langutil.h"
#include "list_rows.h"
#include "page_frame.h"
#include "pinyin.h"
#include "text_menu.h"
#include "ui_hooks.h"
#include "widget_pages.h"
#include "window_types.h"
#include "zorvik_action.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

class WidgetsHome : public ZorvisWindow {
public:
    WidgetsHome() : ZorvisWindow(-1, MENU_SYSTEM) {
        mMenu = new TextMenu("skin/list-item-1line-sort-bg-f.png", "skin/list-item-1line-sort-bg-n.png", 6, 0);
        mMenu->setDrawNum(false);
        mMenu->setDrawStatNum(false);
        std::vector<DemoPage> pages = demoPages();
        std::stable_sort(pages.begin(), pages.end(),
                         [](const DemoPage& a, const DemoPage& b) { return a.order < b.order; });
        for (size_t i = 0; i < pages.size(); ++i) {
            mMenu->mItemList.push_back(new TextMenuItem(pages[i].label.c_str(), pages[i].makeAction(), true));
            printf("home row %zu: %s\n", i, pages[i].label.c_str());
        }
        fflush(stdout);
    }
    ~WidgetsHome() override { delete mMenu; }
    int eventHandling() override {
        const int code = mMenu->eventHandling();
        if (code == KEY_MENU_KEY) return EVENT_POP_WINDOW;  // the last window: the demo ends
        if (code == EVENT_CLOSE_WINDOW) return -1;
        return code;
    }
    void draw() override {
        draw_back("Widgets", mType, "", "", "");
        mMenu->draw();
    }
    void quit() override {}
    void init() override {}
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override { mMenu->refresh(); }

    TextMenu* mMenu;
};

std::string describeHome(ZorvisWindow* window) {
    auto* home = dynamic_cast<WidgetsHome*>(window);
    return home ? "home " + std::to_string(home->mMenu->mCurrentPos) : "";
}
DemoPageRegistration sHomeDescriber(describeHome);

std::string sDrawn;

// Start of each frame: the previous frame is on the screen now.
void announceFrame() {
    if (!sDrawn.empty() && sDrawn != lastAnnounced()) announce(sDrawn);
    sDrawn.clear();
    checkPoweroffFlag();
    if (!gWinList || gWinList->empty()) return;
    for (DemoDescriber describe : demoDescribers()) {
        sDrawn = describe(gWinList->back());
        if (!sDrawn.empty()) break;
    }
}

}  // namespace

int main() {
    if (startDemoProgram(std::string(kDemoFolder) + "/app") != 0) return 2;
    InitPinYinMap();
    initJoyStick();
    installDeviceEventHooks();
    gUiHooks.frameStart = announceFrame;
    gPoweroffWaitMs = 2000;  // the stand-in powers nothing off

    std::vector<ZorvisWindow*> windows = {new WidgetsHome()};
    runWindows(windows);
    stopDemoProgram();
    return 0;
}
