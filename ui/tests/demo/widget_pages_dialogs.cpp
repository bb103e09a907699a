// The float windows on the widget demo: a confirmation that ends in a
// notice, a pop-up menu built of the menu actions, a progress dialog whose
// work the test ends, a notice and the power-off countdown.
#include "langutil.h"
#include "list_rows.h"
#include "menu_actions.h"
#include "notify_window.h"
#include "popup_window.h"
#include "progress_dialog.h"
#include "text_menu.h"
#include "widget_pages.h"
#include "zorvik_dialog.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// The progress dialog's work: runs until the test creates the release
// file, announcing itself once the animation has had time to show.
int demoJob(void*) {
    const std::string release = std::string(kDemoFolder) + "/release";
    for (int waited = 0; waited < 15000 && access(release.c_str(), F_OK) != 0; waited += 20) {
        if (waited == 600) announce("progress");
        SDL_Delay(20);
    }
    unlink(release.c_str());
    return 0;
}

Action* demoWork() { return new GeneralAction(-1, demoJob, nullptr, false); }

// An OK action: a notice instead of the dialog that ran it.
int postRemovedNotice(void*) {
    add2PopupList(new NotifyWindow("Removed from the list", getLangStr(STRING_OK), nullptr));
    return EVENT_POP_WINDOW;
}

void demoPowerOff() {
    printf("demo poweroff\n");
    fflush(stdout);
}

// Home rows open their window at once, over the home page.
int openConfirmation(void*) {
    pushWindow(new DialogWindow(STRING_REMOVE_ROM, STRING_REMOVE_ROM_PROMPT, true,
                                new GeneralAction(-1, postRemovedNotice, nullptr, false), nullptr));
    return -1;
}

TextMenuItem* rowOf(int textId, Action* action) {
    auto* row = new TextMenuItem(nullptr, action, true);
    row->labelidx = textId;
    return row;
}

int openPopupMenu(void*) {
    // Three rows of 60 at y 270, in the frame of three rows, as the
    // launcher's pop-ups build them (the rows' picture at the list's own
    // offset).
    auto* menu = new TextMenu("skin/bg-menu-item.png", nullptr, 3, 0);
    SDL_Rect rect = {338, 270, 604, 180};
    menu->updateRectAndNum(rect, 3);
    menu->setDrawNum(false);
    menu->setDrawStatNum(false);
    menu->setDrawTextInCenter(true);
    menu->mItemList.push_back(
        rowOf(STRING_REFRESH_ROMS_MENU, new PopupProgressAction(-1, STRING_SCAN_GAMES, demoWork(), true)));
    menu->mItemList.push_back(rowOf(
        STRING_REMOVE_FAVORITE, new PopupDialogAction(-1, STRING_REMOVE_FAVORITE, STRING_REMOVE_FAVORITE_PROMPT, true,
                                                      new GeneralAction(-1, postRemovedNotice, nullptr, false))));
    menu->mItemList.push_back(
        rowOf(STRING_REMOVE_ROM, new PopupDialogAction(-1, STRING_REMOVE_ROM, STRING_REMOVE_ROM_PROMPT, true,
                                                       new GeneralAction(-1, postRemovedNotice, nullptr, false))));
    pushWindow(new PopUpWindow(STRING_REFRESH_ROMS_MENU, menu, "skin/bg-menu-04.png"));
    return -1;
}

int openProgress(void*) {
    pushWindow(new ProgressDialog(STRING_LOADING, demoWork(), true));
    return -1;
}

int openNotice(void*) {
    pushWindow(new NotifyWindow("Wi-Fi connected\nto Living Room", getLangStr(STRING_OK), nullptr));
    return -1;
}

int openCountdown(void*) {
    pushWindow(
        new CountDownWindow("", getLangStr(STRING_CANCEL), demoPowerOff, STRING_POWER_OFF_COUNTDOWN_FMT, 10, nullptr));
    return -1;
}

template <int (*open)(void*)>
Action* opener() {
    return new GeneralAction(-1, open, nullptr, false);
}

DemoPageRegistration sConfirm("Confirmation dialog", 10, opener<openConfirmation>);
DemoPageRegistration sPopup("Pop-up menu", 20, opener<openPopupMenu>);
DemoPageRegistration sProgress("Progress dialog", 30, opener<openProgress>);
DemoPageRegistration sNotice("Notice", 40, opener<openNotice>);
DemoPageRegistration sCountdown("Power-off countdown", 50, opener<openCountdown>);

std::string describeFloat(ZorvisWindow* window) {
    if (auto* dialog = dynamic_cast<DialogWindow*>(window)) {
        return "dialog " + std::to_string(dialog->mDialogTitleStrIdx) + (dialog->mSelect ? " ok" : " cancel");
    }
    if (auto* countdown = dynamic_cast<CountDownWindow*>(window)) {
        return "countdown " + std::to_string(countdown->mSeconds);
    }
    if (dynamic_cast<NotifyWindow*>(window)) return "notice";
    if (auto* popup = dynamic_cast<PopUpWindow*>(window)) {
        return "popup " + std::to_string(popup->mMenu ? popup->mMenu->mCurrentPos : -1);
    }
    return "";
}
DemoPageRegistration sFloatDescriber(describeFloat);

}  // namespace
