/*
 * Draws the page's rows and keeps what each device row shows. A device row holds copies of its
 * record's texts, so drawing needs neither the shared lists nor their lock, and it changes only
 * when the page passes a newer record to refreshInfo(). The switch row stores no state and reads
 * the setting at each draw. Selecting a row runs the action it owns, except where a subclass
 * declines.
 */
#include "bt_rows.h"

#include "langutil.h"
#include "screenwrapper.h"
#include "skin.h"
#include "system_state.h"
#include "text_draw.h"
#include "text_ids.h"
#include "theme_path.h"
#include "zorvik_action.h"
#include "zorvik_logger.h"

namespace {

constexpr int kTextX = 30;
constexpr int kSwitchX = 1118;
constexpr int kStateRightGap = 30;

void drawText(int textId, const SDL_Rect& rect, SDL_Color color, int x) {
    // The offset also comes off the width, so the text area keeps the row's right edge: 1260 wide
    // with an offset of 30 leaves 1230.
    DrawString(gListFontTxt, SDL_Rect{rect.x + x, rect.y, rect.w - x, rect.h}, getLangStr(textId), color,
               ALIGN_LEFT_MIDDLE, false);
}

}  // namespace

BTItem::~BTItem() { delete theaction; }

int BTItem::select() { return theaction ? theaction->dowork(this) : -1; }

BTOnOffLabel::BTOnOffLabel()
    : BTItem(nullptr),
      mOn(LoadZorvikSurface(gThemePath, "skin/sw-on.png")),
      mOff(LoadZorvikSurface(gThemePath, "skin/sw-off.png")) {}

BTOnOffLabel::~BTOnOffLabel() {
    delete mOn;
    delete mOff;
}

void BTOnOffLabel::draw(SDL_Rect& rect, bool selected) {
    (void)selected;
    drawText(STRING_BLUETOOTH, rect, gListColorTxt, kTextX);
    const bool on = getBluetoothFlag() > 0;
    // If either picture failed to load, both states are shown as words, so the switch never mixes
    // the two forms.
    if (!mOn || !mOff) {
        DrawString(gListFontTxt, SDL_Rect{rect.x + kSwitchX, rect.y, rect.w - kSwitchX, rect.h},
                   getLangStr(on ? STRING_ON : STRING_OFF), gListColorTxt, ALIGN_TOP_LEFT, false);
        return;
    }
    ZorvikSurface* image = on ? mOn : mOff;
    // Centred, then 2 pixels lower: a picture 40 high in a row of 96 starts at 28 + 2 = 30.
    drawPictureAt(image, rect.x + kSwitchX, rect.y + (rect.h - image->getHeight()) / 2 + 2);
}

void BTLabel::draw(SDL_Rect& rect, bool selected) {
    (void)selected;
    drawText(mTextId, rect, gSettingLabelColor, kTextX);
}

BTDevice::BTDevice(Action* action, const device_info_t& record, bool paired, int group,
                   const BtDevicePictures& pictures)
    : BTItem(action),
      mName(record.name),
      mAddr(record.addr),
      mClass(record.theclass),
      mRssi(record.rssi),
      mIcon(record.icon),
      mConnected(record.connected),
      mPaired(paired),
      mGroup(group),
      mPictures(pictures) {}

int BTDevice::select() {
    // A found row goes on to its action even when its record says connected.
    if (mGroup == kKnownDevices && mConnected) return -1;
    return BTItem::select();
}

bool BTDevice::refreshInfo(const device_info_t& record) {
    // Compared and logged before the assignments below, which overwrite the old values. The group
    // and the paired flag are not part of a record and stay as constructed.
    if (mConnected != record.connected || mName != record.name || mClass != record.theclass || mRssi != record.rssi ||
        mIcon != record.icon) {
        tprintf("BTDevice %s (%s, %s, %s, %s) -> (%s, %s, %s, %s)\n", mAddr.c_str(), mName.c_str(), mClass.c_str(),
                mRssi.c_str(), mIcon.c_str(), record.name, record.theclass, record.rssi, record.icon);
    }
    mName = record.name;
    mAddr = record.addr;
    mClass = record.theclass;
    mRssi = record.rssi;
    mIcon = record.icon;
    mConnected = record.connected;
    return mConnected;
}

// An input device gets the plain picture here; the status bar shows the pad.
ZorvikSurface* BTDevice::picture() const {
    // The first match decides: "audio-card" gives the headphone, "input-gaming" the plain picture,
    // and an empty icon text falls through to the gamepad.
    if (mIcon.find("audio") != std::string::npos) return mPictures.headphone;
    if (mIcon.find("input") != std::string::npos) return mPictures.plain;
    return mPictures.gamepad;
}

void BTDevice::draw(SDL_Rect& rect, bool selected) {
    (void)selected;
    int x = rect.x + kTextX;
    if (ZorvikSurface* icon = picture()) {
        drawPictureAt(icon, x, rect.y + (rect.h - icon->getHeight()) / 2);
        // The name starts after the picture, or in its place when there is none. In a row at 10, a
        // picture 60 wide moves x from 40 to 115, and the width below becomes 1270 - 115 = 1155.
        x += icon->getWidth() + 15;
    }
    // A device that gave no name is shown by its address.
    const std::string& shown = mName.empty() ? mAddr : mName;
    DrawString(gListFontTxt, SDL_Rect{x, rect.y, rect.x + rect.w - x, rect.h}, shown.c_str(), gListColorTxt,
               ALIGN_LEFT_MIDDLE, false);
    if (!mPaired) return;
    DrawString(gListFontTxt, SDL_Rect{rect.x, rect.y, rect.w - kStateRightGap, rect.h},
               getLangStr(mConnected ? STRING_CONNECTED : STRING_DISCONNECTED), gListColorTxt, ALIGN_RIGHT_MIDDLE,
               false);
}
