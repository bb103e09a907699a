/*
 * Draws the rows of the Wi-Fi list inside the rectangle each is given. The switch row owns its
 * pictures and reads the switch at every draw, so a toggle shows without a rebuild. A network row
 * works from what it copied out of one scan entry and borrows its icons. No row here uses the
 * selected argument, as the list has already drawn the background.
 */
#include "wifi_rows.h"

#include "langutil.h"
#include "screenwrapper.h"
#include "skin.h"
#include "system_state.h"
#include "text_draw.h"
#include "text_ids.h"
#include "theme_path.h"
#include "zorvik_action.h"

#include <cstring>

int signalIconIndex(int dbm) {
    // For example -127 gives 0, -126 and -81 give 1, and -80 gives 2.
    if (dbm < -126 || dbm > 127) return 0;
    return dbm < -80 ? 1 : 2;
}

void drawRowPicture(ZorvikSurface* picture, const SDL_Rect& row, int x, int dy) {
    if (!picture) return;
    // A 40-pixel picture in a 96-pixel row at y 80 with dy 2 lands at 80 + 28 + 2 = 110.
    SDL_Rect at = {x, row.y + (row.h - picture->getHeight()) / 2 + dy, 0, 0};
    picture->render(nullptr, &at, true, nullptr);
}

WifiOnOffLabel::WifiOnOffLabel(bool focusable)
    : mOnImg(LoadZorvikSurface(gThemePath, "skin/sw-on.png")),
      mOffImg(LoadZorvikSurface(gThemePath, "skin/sw-off.png")),
      mFocusable(focusable) {}

WifiOnOffLabel::~WifiOnOffLabel() {
    delete mOnImg;
    delete mOffImg;
}

void WifiOnOffLabel::draw(SDL_Rect& rect, bool selected) {
    (void)selected;
    DrawString(gListFontTxt, SDL_Rect{rect.x + 30, rect.y, rect.w - 30, rect.h}, getLangStr(STRING_WIFI), gListColorTxt,
               ALIGN_LEFT_MIDDLE, false);
    const bool on = getWifiFlag() > 0;
    // One missing picture is enough to use text for both states, so the row never mixes the two.
    if (mOnImg && mOffImg) {
        drawRowPicture(on ? mOnImg : mOffImg, rect, rect.x + 1118, 2);
    } else {
        DrawString(gListFontTxt, SDL_Rect{rect.x + 1118, rect.y, 120, rect.h}, getLangStr(on ? STRING_ON : STRING_OFF),
                   gListColorTxt, ALIGN_TOP_LEFT, false);
    }
}

void WifiLabel::draw(SDL_Rect& rect, bool selected) {
    (void)selected;
    DrawString(gListFontTxt, SDL_Rect{rect.x + 35, rect.y, rect.w - 35, rect.h}, getLangStr(STRING_HOTSPOT_IS_ON),
               gListColorTxt, ALIGN_LEFT_MIDDLE, false);
}

WifiItem::WifiItem(const WIFI_ITEM& item, Action* action, ZorvikSurface* lockIcon, ZorvikSurface* tickIcon,
                   ZorvikSurface* signalIcon)
    : mSsid(item.msg.ssid, strnlen(item.msg.ssid, sizeof item.msg.ssid)),
      mSignal(item.msg.sig.rssi),
      mLocked(item.locked),
      mConnected(item.connected),
      mLockIcon(lockIcon),
      mTickIcon(tickIcon),
      mSignalIcon(signalIcon) {
    theaction = action;
}

WifiItem::~WifiItem() { delete theaction; }

void WifiItem::draw(SDL_Rect& rect, bool selected) {
    (void)selected;
    constexpr int kSignalX = 1154;
    DrawString(gListFontTxt, SDL_Rect{rect.x + 30, rect.y, kSignalX - 60, rect.h}, mSsid.c_str(), gListColorTxt,
               ALIGN_LEFT_MIDDLE, false);
    drawRowPicture(mSignalIcon, rect, rect.x + kSignalX, 0);
    // A connected network shows the tick even when it is locked.
    ZorvikSurface* second = mConnected ? mTickIcon : mLocked ? mLockIcon : nullptr;
    // Placed leftwards from the signal: beside a 32-pixel signal picture the second one starts at
    // 1154 - 47 = 1107, and without a signal picture it takes that place itself.
    const int secondX = mSignalIcon ? kSignalX - (mSignalIcon->getWidth() + 15) : kSignalX;
    drawRowPicture(second, rect, rect.x + secondX, 0);
}
