// The Bluetooth page as a player sees it, over a home page whose one row
// (A) opens it again. Each state put on the screen is announced on
// standard output once presented: "shown page <rows>" with the rows in
// short form, "shown home", "shown progress", "shown dialog", "shown
// notice", "shown popup". Notices stay until a key closes them.
#include <cstdio>
#include <string>
#include <vector>

#include "bt_menu.h"
#include "bt_ui_link.h"
#include "demo_list_window.h"
#include "demo_screen.h"
#include "lang.h"
#include "launcher_key_shm.h"
#include "list_rows.h"
#include "notify_window.h"
#include "popup_window.h"
#include "progress_dialog.h"
#include "system_state.h"
#include "text_menu.h"
#include "ui_hooks.h"
#include "window_types.h"
#include "zorvik_action.h"
#include "zorvik_dialog.h"

namespace {

class OpenBtPage : public Action {
public:
    OpenBtPage() : Action(-1) {}
    int dowork(void*) override { return pushWindow(new DemoListWindow("Bluetooth", MENU_BLUETOOTH, new BTMenu())); }
};

std::string rowText(BTItem* row) {
    if (auto* device = dynamic_cast<BTDevice*>(row)) {
        std::string text = device->name().empty() ? device->address() : device->name();
        if (device->groupnumber() == kKnownDevices) text += device->connected() ? "+" : "-";
        return text;
    }
    if (dynamic_cast<BTOnOffLabel*>(row)) return getBluetoothFlag() > 0 ? "on" : "off";
    return "#";
}

std::string describe(ZorvisWindow* window) {
    if (dynamic_cast<ProgressDialog*>(window)) return "progress";
    if (dynamic_cast<DialogWindow*>(window)) return "dialog";
    if (dynamic_cast<NotifyWindow*>(window)) return "notice";
    if (dynamic_cast<PopUpWindow*>(window)) return "popup";
    auto* page = dynamic_cast<DemoListWindow*>(window);
    auto* bt = page ? dynamic_cast<BTMenu*>(page->mMenu) : nullptr;
    if (!bt) return "home";
    std::string text = "page " + std::to_string(bt->getCurrentPos());
    for (int i = 0; i < bt->getListNum(); ++i) text += (i ? "," : " ") + rowText(bt->row(i));
    return text;
}

void announceFrame() { announceDrawn(gWinList && !gWinList->empty() ? describe(gWinList->back()) : ""); }

}  // namespace

int main() {
    if (startDemoScreen("/tmp/btpagedemo") != 0) return 2;
    InitKeyShm(launcherKeyShm());
    loadSystemFunction();
    loadSystemState(gStatusBarSources.keyShm, nullptr);
    startBluetoothUi();
    gUiHooks.frameStart = announceFrame;
    gNotifyTimeoutMs = 600000;

    auto* home = new TextMenu("skin/list-item-1line-sort-bg-f.png", "skin/list-item-1line-sort-bg-n.png", 6, 0);
    home->setDrawNum(false);
    home->mItemList.push_back(new TextMenuItem("Bluetooth", new OpenBtPage(), true));
    std::vector<ZorvisWindow*> windows = {new DemoListWindow("Settings", MENU_TABS, home),
                                          new DemoListWindow("Bluetooth", MENU_BLUETOOTH, new BTMenu())};
    runWindows(windows);
    printf("ended\n");
    stopBluetoothUi();
    stopDemoScreen();
    return 0;
}
