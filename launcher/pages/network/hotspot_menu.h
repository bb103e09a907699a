// The hotspot page: its switch, and the access point's name and passphrase
// as hostapd's file holds them, each edited on the keyboard.
#pragma once

#include "slotctl.h"
#include "wifi_menu_drawer.h"
#include "zorvik_action.h"

#include <string>

class ImeWidget;

class HotspotMenu : public WifiMenuDrawer {
public:
    explicit HotspotMenu(KeyShmInfo* shm);
    // Saves the settings: the switch is kept in memory until then.
    ~HotspotMenu() override;
    int onUnhandledEvent(int code) override {
        (void)code;
        return -1;
    }

    ZorvikSurface* mTextFieldBG;

private:
    KeyShmInfo* mShm;
};

class HotspotSwitchItem : public ItemDrawable {
public:
    HotspotSwitchItem();
    ~HotspotSwitchItem() override;
    HotspotSwitchItem(const HotspotSwitchItem&) = delete;
    HotspotSwitchItem& operator=(const HotspotSwitchItem&) = delete;
    void draw(SDL_Rect& rect, bool selected) override;
    // Where the switch ends, from the row's left edge.
    int rightEnd() const;

    ZorvikSurface* mOnImg;
    ZorvikSurface* mOffImg;
};

// A key of the file: its label, its value read at every draw, ending at
// valueRight from the row's left edge (where the switch ends).
class HotspotValueItem : public ItemDrawable {
public:
    HotspotValueItem(int labelIdx, const char* key, int keyboardTitleIdx, ZorvikSurface* textField, int valueRight);
    ~HotspotValueItem() override;
    HotspotValueItem(const HotspotValueItem&) = delete;
    HotspotValueItem& operator=(const HotspotValueItem&) = delete;
    void draw(SDL_Rect& rect, bool selected) override;

    int mLabelIdx;
    std::string mFile;
    std::string mKey;
    ZorvikSurface* mTextFieldBG;  // the menu's
    int mValueRight;
};

class HotspotNameItem : public HotspotValueItem {
public:
    HotspotNameItem(ZorvikSurface* textField, int valueRight);
};

class HotspotPskItem : public HotspotValueItem {
public:
    HotspotPskItem(ZorvikSurface* textField, int valueRight);
};

class HotspotSwitchAction : public Action {
public:
    HotspotSwitchAction() : Action(-1) {}
    int dowork(void* arg) override;
};

// Opens the keyboard for one key of the file.
class HotspotImePopupAction : public Action {
public:
    HotspotImePopupAction(std::string file, std::string key, int keyboardTitleIdx)
        : Action(-1), mFile(std::move(file)), mKey(std::move(key)), mKeyboardTitleIdx(keyboardTitleIdx) {}
    int dowork(void* arg) override;
    std::string mFile;
    std::string mKey;
    int mKeyboardTitleIdx;
};

// The keyboard's confirm: writes the typed value. 54 (the keyboard closes)
// when it was written and the access point restarted with it, else -1; a
// value of a length hostapd refuses gets a notice on mKeyboard.
class HotspotWriteAction : public Action {
public:
    HotspotWriteAction(std::string file, std::string key) : Action(-1), mFile(std::move(file)), mKey(std::move(key)) {}
    int dowork(void* text) override;
    std::string mFile;
    std::string mKey;
    ImeWidget* mKeyboard = nullptr;  // the keyboard that owns this action, or none
};
