#include "hotspot_menu.h"

#include "hostapd_conf.h"
#include "ime_window.h"
#include "langutil.h"
#include "radio_mode.h"
#include "screenwrapper.h"
#include "skin.h"
#include "system_state.h"
#include "text_draw.h"
#include "text_ids.h"
#include "theme_path.h"
#include "wifi_rows.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

#include <algorithm>

namespace {

constexpr int kSwitchX = 1150;
constexpr int kValueX = 755;       // the value's box and, at most this far left, its field
constexpr int kValueRight = 1240;  // where values end without a switch picture
constexpr int kFieldPad = 16;      // from the field's right end to the value's

}  // namespace

HotspotMenu::HotspotMenu(KeyShmInfo* shm)
    : mTextFieldBG(LoadZorvikSurface(gThemePath, "skin/bg-setting-textfield.png")), mShm(shm) {
    auto* toggle = new HotspotSwitchItem();
    mItems.push_back(toggle);
    mItems.push_back(new HotspotNameItem(mTextFieldBG, toggle->rightEnd()));
    mItems.push_back(new HotspotPskItem(mTextFieldBG, toggle->rightEnd()));
}

HotspotMenu::~HotspotMenu() {
    saveSystemState(mShm, gThemePath);
    clearItemList();
    delete mTextFieldBG;
}

HotspotSwitchItem::HotspotSwitchItem()
    : mOnImg(LoadZorvikSurface(gThemePath, "skin/sw-on.png")),
      mOffImg(LoadZorvikSurface(gThemePath, "skin/sw-off.png")) {
    theaction = new HotspotSwitchAction();
}

HotspotSwitchItem::~HotspotSwitchItem() {
    delete theaction;
    delete mOnImg;
    delete mOffImg;
}

int HotspotSwitchItem::rightEnd() const { return mOnImg ? kSwitchX + mOnImg->getWidth() : kValueRight; }

void HotspotSwitchItem::draw(SDL_Rect& rect, bool selected) {
    (void)selected;
    DrawString(gListFontTxt, SDL_Rect{rect.x + 30, rect.y, rect.w - 30, rect.h}, getLangStr(STRING_HOTSPOT),
               gListColorTxt, ALIGN_LEFT_MIDDLE, false);
    const bool on = getHostApFlag() != 0;
    if (mOnImg && mOffImg) {
        drawRowPicture(on ? mOnImg : mOffImg, rect, rect.x + kSwitchX, 2);
    } else {
        DrawString(gListFontTxt, SDL_Rect{rect.x + kSwitchX, rect.y, 100, rect.h},
                   getLangStr(on ? STRING_ON : STRING_OFF), gListColorTxt, ALIGN_LEFT_MIDDLE, false);
    }
}

HotspotValueItem::HotspotValueItem(int labelIdx, const char* key, int keyboardTitleIdx, ZorvikSurface* textField,
                                   int valueRight)
    : mLabelIdx(labelIdx), mFile(kHostapdConf), mKey(key), mTextFieldBG(textField), mValueRight(valueRight) {
    theaction = new HotspotImePopupAction(mFile, mKey, keyboardTitleIdx);
}

HotspotValueItem::~HotspotValueItem() { delete theaction; }

void HotspotValueItem::draw(SDL_Rect& rect, bool selected) {
    DrawString(gListFontTxt, SDL_Rect{rect.x + 30, rect.y, 700, rect.h}, getLangStr(mLabelIdx), gListColorTxt,
               ALIGN_LEFT_MIDDLE, false);
    // Read at every draw, so a change of the file shows at the next frame.
    const std::string value = getkeyvalue(mFile, mKey);
    // The value ends where the switch above it does; the focused one's field
    // holds it, a little wider on its right, inside the row (a theme's field
    // may be wider than the row has room for).
    const int fieldRight = std::min(mValueRight + kFieldPad, rect.w - 6);
    const int fieldX = mTextFieldBG ? std::max(kValueX, fieldRight - mTextFieldBG->getWidth()) : kValueX;
    if (selected && !value.empty() && mTextFieldBG) {
        SDL_Rect src = {0, 0, fieldRight - fieldX, mTextFieldBG->getHeight()};
        SDL_Rect at = {rect.x + fieldX, rect.y + (rect.h - src.h) / 2, src.w, src.h};
        mTextFieldBG->render(&src, &at, false, nullptr);
    }
    // From the field's left, so that a long value stays on it, focused or not.
    const int textX = mTextFieldBG ? fieldX + kFieldPad : kValueX;
    DrawString(gListFontTxt, SDL_Rect{rect.x + textX, rect.y, mValueRight - textX, rect.h}, value.c_str(),
               gListColorTxt, ALIGN_RIGHT_MIDDLE, false);
}

HotspotNameItem::HotspotNameItem(ZorvikSurface* textField, int valueRight)
    : HotspotValueItem(STRING_SSID, "ssid", STRING_INPUT_SSID, textField, valueRight) {}

HotspotPskItem::HotspotPskItem(ZorvikSurface* textField, int valueRight)
    : HotspotValueItem(STRING_PASSWORD, "wpa_passphrase", STRING_INPUT_PASSWORD, textField, valueRight) {}

int HotspotSwitchAction::dowork(void* arg) {
    (void)arg;
    radio::toggleHotspotSwitch();
    return -1;
}

int HotspotImePopupAction::dowork(void* arg) {
    (void)arg;
    auto* write = new HotspotWriteAction(mFile, mKey);
    auto* keyboard = new ImeWindow(mKeyboardTitleIdx, write, STRING_SAVE, "");
    write->mKeyboard = &keyboard->widget();
    pushWindow(keyboard);
    return -1;
}

int HotspotWriteAction::dowork(void* text) {
    const char* typed = static_cast<const char*>(text);
    // A refused value keeps the keyboard open and restarts nothing; one of
    // a length hostapd refuses says so on the keyboard.
    if (!typed || writeHotspotValue(mFile, mKey, typed) != 0) {
        if (typed && mKeyboard) mKeyboard->setNotice(hotspotLengthNotice(mKey, typed));
        return -1;
    }
    return radio::restartHotspotIfOn() ? EVENT_CLOSE_WINDOW : -1;
}
