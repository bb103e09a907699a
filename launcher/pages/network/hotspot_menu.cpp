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

HotspotMenu::HotspotMenu(KeyShmInfo* shm)
    : mTextFieldBG(LoadZorvikSurface(gThemePath, "skin/bg-setting-textfield.png")), mShm(shm) {
    mItems.push_back(new HotspotSwitchItem());
    mItems.push_back(new HotspotNameItem(mTextFieldBG));
    mItems.push_back(new HotspotPskItem(mTextFieldBG));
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

void HotspotSwitchItem::draw(SDL_Rect& rect, bool selected) {
    (void)selected;
    DrawString(gListFontTxt, SDL_Rect{rect.x + 30, rect.y, rect.w - 30, rect.h}, getLangStr(STRING_HOTSPOT),
               gListColorTxt, ALIGN_LEFT_MIDDLE, false);
    const bool on = getHostApFlag() != 0;
    if (mOnImg && mOffImg) {
        drawRowPicture(on ? mOnImg : mOffImg, rect, rect.x + 1150, 2);
    } else {
        DrawString(gListFontTxt, SDL_Rect{rect.x + 1150, rect.y, 100, rect.h}, getLangStr(on ? STRING_ON : STRING_OFF),
                   gListColorTxt, ALIGN_LEFT_MIDDLE, false);
    }
}

HotspotValueItem::HotspotValueItem(int labelIdx, const char* key, int keyboardTitleIdx, ZorvikSurface* textField)
    : mLabelIdx(labelIdx), mFile(kHostapdConf), mKey(key), mTextFieldBG(textField) {
    theaction = new HotspotImePopupAction(mFile, mKey, keyboardTitleIdx);
}

HotspotValueItem::~HotspotValueItem() { delete theaction; }

void HotspotValueItem::draw(SDL_Rect& rect, bool selected) {
    DrawString(gListFontTxt, SDL_Rect{rect.x + 30, rect.y, 700, rect.h}, getLangStr(mLabelIdx), gListColorTxt,
               ALIGN_LEFT_MIDDLE, false);
    // Read at every draw, so a change of the file shows at the next frame.
    const std::string value = getkeyvalue(mFile, mKey);
    if (selected && !value.empty() && mTextFieldBG) {
        // Kept inside the row: a theme's field may be wider than the row has room for.
        SDL_Rect src = {0, 0, std::min(mTextFieldBG->getWidth(), rect.w - 755 - 6), mTextFieldBG->getHeight()};
        SDL_Rect at = {rect.x + 755, rect.y + (rect.h - src.h) / 2, src.w, src.h};
        mTextFieldBG->render(&src, &at, false, nullptr);
    }
    DrawString(gListFontTxt, SDL_Rect{rect.x + 755, rect.y, 485, rect.h}, value.c_str(), gListColorTxt,
               ALIGN_RIGHT_MIDDLE, false);
}

HotspotNameItem::HotspotNameItem(ZorvikSurface* textField)
    : HotspotValueItem(STRING_SSID, "ssid", STRING_INPUT_SSID, textField) {}

HotspotPskItem::HotspotPskItem(ZorvikSurface* textField)
    : HotspotValueItem(STRING_PASSWORD, "wpa_passphrase", STRING_INPUT_PASSWORD, textField) {}

int HotspotSwitchAction::dowork(void* arg) {
    (void)arg;
    radio::toggleHotspotSwitch();
    return -1;
}

int HotspotImePopupAction::dowork(void* arg) {
    (void)arg;
    pushWindow(new ImeWindow(mKeyboardTitleIdx, new HotspotWriteAction(mFile, mKey), STRING_SAVE, ""));
    return -1;
}

int HotspotWriteAction::dowork(void* text) {
    const char* typed = static_cast<const char*>(text);
    // A refused value keeps the keyboard open and restarts nothing.
    if (!typed || writeHotspotValue(mFile, mKey, typed) != 0) return -1;
    return radio::restartHotspotIfOn() ? EVENT_CLOSE_WINDOW : -1;
}
