/*
 * Draws the four kinds of settings row and lets the switch and value rows act on keys. Each draw
 * paints the background, then the label or icon, then whatever stands at the right, asking the
 * handler for its current value every time, so a changed setting shows on the next draw.
 * handleEvent's result steers the page: 0 means the key was used, a negative one lets A go on to
 * the row's action. Destructors save through the handler, then delete handler and action; borrowed
 * pictures are left alone.
 */
#include "setting_rows.h"

#include "langutil.h"
#include "screenwrapper.h"
#include "skin.h"
#include "text_draw.h"
#include "utf8text.h"
#include "zorvik_action.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <cstring>

namespace {

// Offsets from the row's left edge.
constexpr int kLabelX = 40;
constexpr int kIconX = 10;
constexpr int kIconTextGap = 20;  // from an icon row's picture to its text
constexpr int kSwitchX = 1150;
constexpr int kFieldX = 745;  // the value field and the left arrow
constexpr int kRightArrowX = 1173;
// Runs from 745 to 1245, which puts the middle of the value at 995.
constexpr int kFieldTextW = 500;  // the value is centred over this width
constexpr int kRightMargin = 25;  // tick and value of a label row end here
constexpr int kValueBoxW = 60;
constexpr int kPlainValueMargin = 40;  // a value row without field

// At its own size, vertically centred in the row.
void drawCentred(ZorvikSurface* picture, int x, const SDL_Rect& row) {
    // A picture 64 high in a row of 96 starts (96 - 64) / 2 = 16 below the row's top.
    if (picture) drawPictureAt(picture, x, row.y + (row.h - picture->getHeight()) / 2);
}

void drawBackground(ZorvikSurface* sel, ZorvikSurface* norm, const SDL_Rect& row, bool focused) {
    // Without a focused background even the focused row gets the normal one.
    drawCentred(focused && sel ? sel : norm, row.x, row);
}

void drawText(const char* text, SDL_Rect box, int align) {
    DrawString(gListFontTxt, box, text, gListColorTxt, align, false);
}

void drawLabel(const char* text, const SDL_Rect& row) {
    drawText(text, SDL_Rect{row.x + kLabelX, row.y, row.w - kLabelX, row.h}, ALIGN_LEFT_MIDDLE);
}

}  // namespace

SettingItem::SettingItem(ZorvikSurface* selBG, ZorvikSurface* normBG, int labelIdx, const char* labelStr,
                         const char* value, ZorvikSurface* tick, Action* action)
    : mSelBG(selBG),
      mNormBG(normBG),
      mTick(tick),
      mLabelIdx(labelIdx),
      mLabelStr(labelStr ? labelStr : ""),
      mValue(value ? value : "") {
    // An inherited member, so it cannot be set in the initialiser list.
    theaction = action;
}

SettingItem::~SettingItem() {
    tprintf("~SettingItem\n");
    delete theaction;
}

void SettingItem::draw(SDL_Rect& rect, bool focused) {
    drawBackground(mSelBG, mNormBG, rect, focused && focusable());
    // Placed from its right edge: a tick 40 wide in a row of 1260 starts at 1260 - 40 - 25 = 1195.
    if (mTick) drawCentred(mTick, rect.x + rect.w - mTick->getWidth() - kRightMargin, rect);
    drawLabel(mLabelIdx < 0 ? mLabelStr.c_str() : getLangStr(mLabelIdx), rect);
    if (!mValue.empty()) {
        const int right = rect.x + rect.w - kRightMargin;
        drawText(mValue.c_str(), SDL_Rect{right - kValueBoxW, rect.y, kValueBoxW, rect.h}, ALIGN_RIGHT_MIDDLE);
    }
}

SettingIconItem::SettingIconItem(ZorvikSurface* selBG, ZorvikSurface* normBG, ZorvikSurface* icon, const char* label,
                                 Action* action)
    : mSelBG(selBG), mNormBG(normBG), mIcon(icon), mLabelStr(label ? label : "") {
    theaction = action;
}

SettingIconItem::~SettingIconItem() {
    // The icon is the one picture a row deletes, so it must not be shared between rows.
    delete mIcon;
    delete theaction;
}

void SettingIconItem::draw(SDL_Rect& rect, bool focused) {
    drawBackground(mSelBG, mNormBG, rect, focused && focusable());
    if (!mIcon) {
        drawLabel(mLabelStr.c_str(), rect);
        return;
    }
    drawCentred(mIcon, rect.x + kIconX, rect);
    // The text beside its picture: a flag alone does not say which
    // language it stands for.
    const int textX = kIconX + mIcon->getWidth() + kIconTextGap;
    if (!mLabelStr.empty() && textX < rect.w) {
        drawText(mLabelStr.c_str(), SDL_Rect{rect.x + textX, rect.y, rect.w - textX, rect.h}, ALIGN_LEFT_MIDDLE);
    }
}

SettingSwitchItem::SettingSwitchItem(ZorvikSurface* selBG, ZorvikSurface* normBG, ZorvikSurface* onImg,
                                     ZorvikSurface* offImg, int labelIdx, SwitchHandler* handler, Action* action)
    : mSelBG(selBG), mNormBG(normBG), mOnImg(onImg), mOffImg(offImg), mLabelIdx(labelIdx), mSwitchHandler(handler) {
    theaction = action;
}

// The handler must still be alive for saveValue, hence the order; without a handler there is
// nothing to save.
SettingSwitchItem::~SettingSwitchItem() {
    if (mSwitchHandler) mSwitchHandler->saveValue();
    delete mSwitchHandler;
    delete theaction;
}

void SettingSwitchItem::draw(SDL_Rect& rect, bool focused) {
    drawBackground(mSelBG, mNormBG, rect, focused && focusable());
    drawLabel(getLangStr(mLabelIdx), rect);
    // Needs both pictures: with one missing the row shows no state at all, rather than a picture
    // for only one of the two states.
    if (mSwitchHandler && mOnImg && mOffImg) {
        drawCentred(mSwitchHandler->getValue() ? mOnImg : mOffImg, rect.x + kSwitchX, rect);
    }
}

int SettingSwitchItem::handleEvent(int key) {
    // LEFT and RIGHT do not stand for off and on: either one flips whatever the handler reports
    // now.
    const bool inverts = key == KEY_A || key == KEY_Y || key == KEY_LEFT || key == KEY_RIGHT;
    // The handler may rebuild the page and delete this row: nothing of the
    // row is used after setValue.
    if (mSwitchHandler && inverts) mSwitchHandler->setValue(!mSwitchHandler->getValue());
    return 0;
}

// Copies the pointers out of look, so the struct itself may be a temporary, but the pictures must
// outlive the row.
SettingValueItem::SettingValueItem(ZorvikSurface* selBG, ZorvikSurface* normBG, const ValueRowLook& look, int labelIdx,
                                   ValueHandler* handler, Action* action)
    : mSelBG(selBG),
      mNormBG(normBG),
      mLeftArrow(look.leftArrow),
      mLeftArrowN(look.leftArrowN),
      mRightArrow(look.rightArrow),
      mRightArrowN(look.rightArrowN),
      mTextBG(look.textBG),
      mLabelIdx(labelIdx),
      mValueChanger(handler),
      mBuf() {
    theaction = action;
}

SettingValueItem::~SettingValueItem() {
    if (mValueChanger) mValueChanger->saveValue();
    delete mValueChanger;
    delete theaction;
}

void SettingValueItem::draw(SDL_Rect& rect, bool focused) {
    drawBackground(mSelBG, mNormBG, rect, focused && focusable());
    // A label written on two lines for another place shows on one here.
    std::string label = getLangStr(mLabelIdx);
    // Only the first line feed is replaced; a second one would stay in the label.
    const size_t lineEnd = label.find('\n');
    if (lineEnd != std::string::npos) label[lineEnd] = ' ';
    drawLabel(label.c_str(), rect);
    if (!mValueChanger) return;
    // The field goes first because the arrows lie on top of its ends.
    if (focused) {
        drawCentred(mTextBG, rect.x + kFieldX, rect);
        drawCentred(mLeftArrow, rect.x + kFieldX, rect);
        drawCentred(mRightArrow, rect.x + kRightArrowX, rect);
    } else {
        drawCentred(mLeftArrowN, rect.x + kFieldX, rect);
        drawCentred(mRightArrowN, rect.x + kRightArrowX, rect);
    }
    const char* shown = mValueChanger->getShowValue();
    // Keeps at most 63 bytes, leaving one for the terminator, and stops before a character that
    // does not fit whole: 62 letters and a two-byte character keep 62. A null text shows as empty.
    const size_t kept = shown ? utf8text::fitBytes(shown, sizeof mBuf - 1) : 0;
    if (kept) memcpy(mBuf, shown, kept);
    mBuf[kept] = '\0';
    // Tests the field picture, not the focus, so the value stays in place when the cursor moves on
    // or off the row.
    if (mTextBG) {
        drawText(mBuf, SDL_Rect{rect.x + kFieldX, rect.y, kFieldTextW, rect.h}, ALIGN_CENTER);
    } else {
        drawText(mBuf, SDL_Rect{rect.x, rect.y, rect.w - kPlainValueMargin, rect.h}, ALIGN_RIGHT_MIDDLE);
    }
}

// A is declined with -1, which makes the page run the row's action.
int SettingValueItem::handleEvent(int key) {
    if (!mValueChanger || (key != KEY_LEFT && key != KEY_RIGHT)) return -1;
    tprintf("mValueChanger %p changeValue %d\n", static_cast<void*>(mValueChanger), key);
    // Nothing of the row is used after this call.
    mValueChanger->changeValue(key);
    return 0;
}
