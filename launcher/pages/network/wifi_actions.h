// The actions behind a network row of the Wi-Fi page: the saved network's
// pop-up (connect, change password, forget), the password keyboard and
// the progress dialogs whose thread runs the wpa_cli work.
#pragma once

#include "wifi_items.h"
#include "zorvik_action.h"

#include <string>

// A network row's A: the pop-up for a saved network, else the keyboard
// (secured) or the connection's progress dialog (open).
class WifiItemAction : public Action {
public:
    explicit WifiItemAction(const WIFI_ITEM& item) : Action(-1), mItem(item) {}
    int dowork(void* row) override;
    WIFI_ITEM mItem;
};

// Change Password: the keyboard for the network, queued; closes the pop-up.
class PopupImeAction : public Action {
public:
    explicit PopupImeAction(const WIFI_ITEM& item) : Action(-1), mItem(item) {}
    int dowork(void* arg) override;
    WIFI_ITEM mItem;
};

// The keyboard's confirm: the connection with the typed password, queued.
class WifiConnectDialogAction : public Action {
public:
    explicit WifiConnectDialogAction(const WIFI_ITEM& item) : Action(-1), mItem(item) {}
    int dowork(void* text) override;
    WIFI_ITEM mItem;
};

// Runs on the progress dialog's thread; the outcome reaches the page as
// user event 30 or 40.
class WifiConnectAction : public Action {
public:
    WifiConnectAction(const WIFI_ITEM& item, std::string password, bool withPassword)
        : Action(-1), mItem(item), mPassword(std::move(password)), mWithPassword(withPassword) {}
    int dowork(void* arg) override;
    WIFI_ITEM mItem;
    std::string mPassword;
    bool mWithPassword;
};

class WifiReconnectAction : public Action {
public:
    explicit WifiReconnectAction(std::string ssid) : Action(-1), mSsid(std::move(ssid)) {}
    int dowork(void* arg) override;
    std::string mSsid;
};

class WifiRemoveAction : public Action {
public:
    explicit WifiRemoveAction(std::string ssid) : Action(-1), mSsid(std::move(ssid)) {}
    int dowork(void* arg) override;
    std::string mSsid;
};

// A pop-up row that queues a progress dialog running its inner action,
// which it hands over to the dialog.
class WifiDialogAction : public Action {
public:
    WifiDialogAction(int dialogTitleIdx, Action* inner)
        : Action(-1), mInnerAction(inner), mDialogTitleIdx(dialogTitleIdx) {}
    ~WifiDialogAction() override { delete mInnerAction; }
    WifiDialogAction(const WifiDialogAction&) = delete;
    WifiDialogAction& operator=(const WifiDialogAction&) = delete;
    int dowork(void* arg) override;
    Action* mInnerAction;  // null once handed over
    int mDialogTitleIdx;
};

// The SSID of a scan or saved record as text.
std::string ssidOf(const WIFI_ITEM& item);
