/*
 * Turns a press on a network row into windows and wpa_cli work. The row's action looks its SSID up
 * among the saved networks and opens a pop-up, a password keyboard or a progress dialog, and each
 * action carries its own copy of the network onward. An action inside an open window does not push
 * the next one itself: it queues it with add2PopupList and returns EVENT_POP_WINDOW to close the
 * present one. The slow work runs on the progress dialog's thread, and a connection's outcome
 * returns to the page as an SDL event.
 */
#include "wifi_actions.h"

#include "ime_window.h"
#include "langutil.h"
#include "list_rows.h"
#include "log_text.h"
#include "popup_window.h"
#include "progress_dialog.h"
#include "text_ids.h"
#include "text_menu.h"
#include "wifi_connect.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace {

ImeWindow* passwordKeyboard(const WIFI_ITEM& item) {
    return new ImeWindow(STRING_WIFI, new WifiConnectDialogAction(item), STRING_CONNECT, ssidOf(item));
}

void openSavedNetworkPopup(const WIFI_ITEM& item) {
    // Connect and Forget keep only the SSID and look the id up again when they run; Change
    // Password needs the whole record for the keyboard.
    const std::string ssid = ssidOf(item);
    TextMenu* menu = new TextMenu("skin/bg-menu-item.png", nullptr, 3, 0);
    menu->mItemList.push_back(new TextMenuItem(
        getLangStr(STRING_CONNECT), new WifiDialogAction(STRING_CONNECT, new WifiReconnectAction(ssid)), true));
    menu->mItemList.push_back(new TextMenuItem(getLangStr(STRING_CHANGE_PASSWORD), new PopupImeAction(item), true));
    menu->mItemList.push_back(new TextMenuItem(getLangStr(STRING_FORGET),
                                               new WifiDialogAction(STRING_FORGET, new WifiRemoveAction(ssid)), true));
    SDL_Rect rect = {338, 270, 604, 180};
    menu->updateRectAndNum(rect, 3);
    menu->setDrawNum(false);
    menu->setDrawThumb(false);
    menu->setDrawStatNum(false);
    pushWindow(new PopUpWindow(STRING_WIFI, menu, "skin/bg-menu-04.png"));
}

}  // namespace

std::string ssidOf(const WIFI_ITEM& item) {
    // The length is bounded by the field, so an SSID that fills the array without a terminator is
    // still read correctly.
    return std::string(item.msg.ssid, strnlen(item.msg.ssid, sizeof item.msg.ssid));
}

int WifiItemAction::dowork(void* row) {
    (void)row;
    const std::string ssid = ssidOf(mItem);
    // Only the SSID is compared: a scanned network that shares its name with a saved one gets the
    // pop-up, whether it is locked or not.
    const int id = savedNetworkId(ssid);
    if (id >= 0) {
        tprintf("Update Exist record wpa id[%d], ssid[%s]\n", id, logSafeText(ssid).c_str());
        openSavedNetworkPopup(mItem);
    } else {
        tprintf("new record ssid[%s]\n", logSafeText(ssid).c_str());
        if (mItem.locked) {
            pushWindow(passwordKeyboard(mItem));
        } else {
            pushWindow(new ProgressDialog(STRING_WIFI, new WifiConnectAction(mItem, "", false), true));
        }
    }
    return -1;
}

int PopupImeAction::dowork(void* arg) {
    (void)arg;
    add2PopupList(passwordKeyboard(mItem));
    return EVENT_POP_WINDOW;
}

int WifiConnectDialogAction::dowork(void* text) {
    const char* typed = static_cast<const char*>(text);
    // The typed text is copied into the action here, so the keyboard's buffer need not outlive
    // this call. A null text becomes an empty password.
    add2PopupList(new ProgressDialog(STRING_WIFI, new WifiConnectAction(mItem, typed ? typed : "", true), true));
    return EVENT_POP_WINDOW;
}

int WifiConnectAction::dowork(void* arg) {
    (void)arg;
    // Blocks for the whole attempt: with the default times a network that never answers takes
    // about 12 s, 1 s to settle and 11 reads 1 s apart.
    const bool connected = connectWifiNetwork(ssidOf(mItem), mWithPassword, mPassword);
    if (postEventCode(connected ? EVENT_WIFI_CONNECTED : EVENT_WIFI_CONNECT_FAIL) < 0) {
        tprintf("%s %d Failed to push SDL event %s\n", __func__, __LINE__, SDL_GetError());
    }
    return -1;
}

int WifiReconnectAction::dowork(void* arg) {
    (void)arg;
    // No event is posted here, so the page's ticks do not change through this action.
    reconnectWifiNetwork(mSsid);
    return -1;
}

int WifiRemoveAction::dowork(void* arg) {
    (void)arg;
    forgetWifiNetwork(mSsid);
    return -1;
}

int WifiDialogAction::dowork(void* arg) {
    (void)arg;
    if (!mInnerAction) return EVENT_POP_WINDOW;
    Action* inner = mInnerAction;
    // Cleared before the dialog gets the pointer. Otherwise this action's destructor would delete
    // an inner action that now belongs to the dialog; a second press finds null and just closes
    // the pop-up.
    mInnerAction = nullptr;
    add2PopupList(new ProgressDialog(mDialogTitleIdx, inner, true));
    return EVENT_POP_WINDOW;
}
