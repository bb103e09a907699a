// The four rows of a settings page: a label with an optional tick and
// value, a picture (or a text), an on/off switch, and a value between two
// arrows. Rows borrow their pictures from the page (the switch images, the
// arrows and the field), except an icon row, which owns its icon; each row
// owns its handler and its action. A handler's saveValue runs before the
// row deletes it.
#pragma once

#include "list_rows.h"
#include "setting_handlers.h"

#include <string>

class ZorvikSurface;

// Label and, at the right end, a tick and a value text; A runs the action.
class SettingItem : public ItemDrawable {
public:
    // labelIdx < 0 shows labelStr; null texts are empty. Pictures are
    // borrowed, action owned.
    SettingItem(ZorvikSurface* selBG, ZorvikSurface* normBG, int labelIdx, const char* labelStr, const char* value,
                ZorvikSurface* tick = nullptr, Action* action = nullptr);
    ~SettingItem() override;
    void draw(SDL_Rect& rect, bool focused) override;

    ZorvikSurface* mSelBG;
    ZorvikSurface* mNormBG;
    ZorvikSurface* mTick;
    int mLabelIdx;
    std::string mLabelStr;
    std::string mValue;  // empty: none
};

// A picture at the left of the row (the language page's flags) with its
// text beside it; the text alone when the picture is missing.
class SettingIconItem : public ItemDrawable {
public:
    // icon (may be null) is owned by the row.
    SettingIconItem(ZorvikSurface* selBG, ZorvikSurface* normBG, ZorvikSurface* icon, const char* label,
                    Action* action = nullptr);
    ~SettingIconItem() override;
    void draw(SDL_Rect& rect, bool focused) override;

    ZorvikSurface* mSelBG;
    ZorvikSurface* mNormBG;
    ZorvikSurface* mIcon;
    std::string mLabelStr;
};

// A label and an on/off picture; A, Y, LEFT and RIGHT invert the switch.
class SettingSwitchItem : public ItemDrawable {
public:
    SettingSwitchItem(ZorvikSurface* selBG, ZorvikSurface* normBG, ZorvikSurface* onImg, ZorvikSurface* offImg,
                      int labelIdx, SwitchHandler* handler, Action* action = nullptr);
    ~SettingSwitchItem() override;
    void draw(SDL_Rect& rect, bool focused) override;
    // 0 for every key: the row never hands A on to the action.
    int handleEvent(int key) override;

    ZorvikSurface* mSelBG;
    ZorvikSurface* mNormBG;
    ZorvikSurface* mOnImg;
    ZorvikSurface* mOffImg;
    int mLabelIdx;
    SwitchHandler* mSwitchHandler;
};

// The pictures of a value row, all borrowed. All null: the value is plain
// text, right-aligned (the date and time rows).
struct ValueRowLook {
    ZorvikSurface* leftArrow = nullptr;  // focused row
    ZorvikSurface* leftArrowN = nullptr;
    ZorvikSurface* rightArrow = nullptr;
    ZorvikSurface* rightArrowN = nullptr;
    ZorvikSurface* textBG = nullptr;  // field behind the focused row's value
};

// A label and the handler's value between two arrows; LEFT and RIGHT go to
// the handler, A runs the action.
class SettingValueItem : public ItemDrawable {
public:
    // handler (may be null: the row shows only its label) and action owned.
    SettingValueItem(ZorvikSurface* selBG, ZorvikSurface* normBG, const ValueRowLook& look, int labelIdx,
                     ValueHandler* handler, Action* action = nullptr);
    ~SettingValueItem() override;
    void draw(SDL_Rect& rect, bool focused) override;
    // 0 after a LEFT or RIGHT went to the handler, else -1.
    int handleEvent(int key) override;

    ZorvikSurface* mSelBG;
    ZorvikSurface* mNormBG;
    ZorvikSurface* mLeftArrow;
    ZorvikSurface* mLeftArrowN;
    ZorvikSurface* mRightArrow;
    ZorvikSurface* mRightArrowN;
    ZorvikSurface* mTextBG;
    int mLabelIdx;
    ValueHandler* mValueChanger;
    char mBuf[64];  // the value as last drawn, cut on a character boundary
};
