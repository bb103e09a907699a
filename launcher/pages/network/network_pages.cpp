/*
 * Wraps a row list in a window that draws the page frame and passes events on to the list.
 */
#include "network_pages.h"

#include "hotspot_menu.h"
#include "langutil.h"
#include "page_frame.h"
#include "text_ids.h"
#include "wifi_menu.h"
#include "window_types.h"
#include "zorvik_window.h"

#include <memory>

namespace {

// Owns its menu, so destroying the window destroys the list too; for the hotspot page that is the
// moment its settings are saved.
class NetworkPage : public ZorvisWindow {
public:
    NetworkPage(int titleId, int type, WifiMenuDrawer* menu) : ZorvisWindow(titleId, type), mMenu(menu) {}
    int eventHandling() override { return mMenu->eventHandling(); }
    void draw() override {
        draw_back(getLangStr(mTitleStrIdx), mType, "", "", "");
        mMenu->draw();
    }
    void quit() override {}
    void init() override {}
    void saveState(cJSON*) override {}
    int restoreState(cJSON*) override { return 0; }
    void refresh() override {}

    std::unique_ptr<WifiMenuDrawer> mMenu;
};

}  // namespace

ZorvisWindow* newWifiPage(KeyShmInfo* shm) { return new NetworkPage(STRING_WIFI, MENU_WIFI, new WifiMenu(shm)); }

ZorvisWindow* newHotspotPage(KeyShmInfo* shm) {
    return new NetworkPage(STRING_HOTSPOT, MENU_HOTSPOT, new HotspotMenu(shm));
}

WifiMenuDrawer* networkPageMenu(ZorvisWindow* window) {
    // The class is local to this file, so the cast is how callers reach the list. A null window
    // gives null as well.
    auto* page = dynamic_cast<NetworkPage*>(window);
    return page ? page->mMenu.get() : nullptr;
}
