// The rows of the Wi-Fi page: the Wi-Fi switch, the "Hotspot is on"
// notice and one row per network with its signal, tick or lock.
#pragma once

#include "list_rows.h"
#include "wifi_items.h"

#include <string>

class ZorvikSurface;

// Which of the three signal pictures a level in dBm shows: 0 for no usable
// reading (below -126 or above 127), 1 below -80, else 2.
int signalIconIndex(int dbm);

// Draws picture at x, vertically centred in row, lowered by dy.
void drawRowPicture(ZorvikSurface* picture, const SDL_Rect& row, int x, int dy);

class WifiOnOffLabel : public ItemDrawable {
public:
    explicit WifiOnOffLabel(bool focusable);
    ~WifiOnOffLabel() override;
    WifiOnOffLabel(const WifiOnOffLabel&) = delete;
    WifiOnOffLabel& operator=(const WifiOnOffLabel&) = delete;
    void draw(SDL_Rect& rect, bool selected) override;
    bool focusable() override { return mFocusable; }

    ZorvikSurface* mOnImg;
    ZorvikSurface* mOffImg;
    bool mFocusable;
};

class WifiLabel : public ItemDrawable {
public:
    void draw(SDL_Rect& rect, bool selected) override;
    bool focusable() override { return false; }
};

class WifiItem : public ItemDrawable {
public:
    // The icons are the menu's; action is owned.
    WifiItem(const WIFI_ITEM& item, Action* action, ZorvikSurface* lockIcon, ZorvikSurface* tickIcon,
             ZorvikSurface* signalIcon);
    ~WifiItem() override;
    WifiItem(const WifiItem&) = delete;
    WifiItem& operator=(const WifiItem&) = delete;
    void draw(SDL_Rect& rect, bool selected) override;

    std::string mSsid;
    int mSignal;
    int mLocked;
    int mConnected;
    ZorvikSurface* mLockIcon;
    ZorvikSurface* mTickIcon;
    ZorvikSurface* mSignalIcon;
};
