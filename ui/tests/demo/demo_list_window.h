// A page of the demo programs: one list under the page frame, as the
// launcher's page window shows it. The window owns its list; B closes it
// unless it is the only window.
#pragma once

#include "page_frame.h"
#include "zorvik_listmenu.h"
#include "zorvik_window.h"

class DemoListWindow : public ZorvisWindow {
public:
    DemoListWindow(const char* title, int type, ListMenu* menu) : ZorvisWindow(-1, type), mTitle(title), mMenu(menu) {}
    ~DemoListWindow() override { delete mMenu; }
    DemoListWindow(const DemoListWindow&) = delete;
    DemoListWindow& operator=(const DemoListWindow&) = delete;

    int eventHandling() override { return mMenu->eventHandling(); }
    void draw() override {
        draw_back(mTitle, mType, "", "", "");
        mMenu->draw();
    }
    void quit() override {}
    void init() override {}
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override { mMenu->refresh(); }

    const char* mTitle;
    ListMenu* mMenu;
};
