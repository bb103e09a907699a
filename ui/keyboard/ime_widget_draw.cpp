// Drawing of the keyboard: the text field with the typed text, then the keys.
#include "ime_widget.h"

#include "skin.h"
#include "text_draw.h"

#include <algorithm>

namespace {

// Height of the text line when the field has no picture.
constexpr int kTextLineFallbackH = 70;
// Between the typed text and a notice at the field's end.
constexpr int kNoticeGap = 24;

int textWidth(const char* text) {
    int w = 0;
    if (!gListFontTxt || TTF_SizeUTF8(gListFontTxt, text, &w, nullptr) != 0) return 0;
    return w;
}

// Where the shown part of the text starts: its end stays in sight when the
// whole is wider than the field (the text is ASCII, one byte a character).
int firstShown(const char* text, int length, int width) {
    int low = 0, high = length;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (textWidth(text + mid) <= width) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return low;
}

}  // namespace

void ImeWidget::draw() {
    drawText();
    for (size_t i = 0; i < mKeys.size(); ++i) drawKey(mKeys[i], mFocused && static_cast<int>(i) == mSelected);
}

void ImeWidget::drawText() {
    ZorvikSurface* field = image(IME_IMG_INPUT_BG);
    const int fieldX = mRes.mInputX + mRes.mLeft, textX = mRes.mTextInset + mRes.mLeft;
    drawPictureAt(field, fieldX, mRes.mTop);
    const int lineH = field ? field->getHeight() : kTextLineFallbackH;
    int shownW = mRes.mInputW;
    if (!mNotice.empty()) {
        // As far in from the field's right end as the text is from its left.
        const int right = fieldX + (field ? field->getWidth() : mRes.mInputW) - (textX - fieldX);
        DrawString(gListFontTxt, SDL_Rect{fieldX, mRes.mTop, right - fieldX, lineH}, mNotice.c_str(), kWarnColor,
                   ALIGN_RIGHT_MIDDLE, false);
        shownW = std::max(0, std::min(shownW, right - textWidth(mNotice.c_str()) - kNoticeGap - textX));
    }
    if (mTextLen == 0) return;
    SDL_Rect line = {textX, mRes.mTop, shownW, lineH};
    DrawStringLines(gListFontTxt, line, mText + firstShown(mText, mTextLen, shownW), gListColorTxt, ALIGN_LEFT_MIDDLE);
}

void ImeWidget::drawKey(const ImeKey& key, bool focusedKey) {
    const SDL_Rect& r = key.mRect;
    drawPictureAt(focusedKey ? key.mFocusBG : key.mNormalBG, r.x, r.y);
    if (key.mIcon && key.mTip) {
        const int iconW = key.mIcon->getWidth(), iconH = key.mIcon->getHeight();
        const int tipW = key.mTip->getWidth(), tipH = key.mTip->getHeight();
        if (key.mSideBySide) {
            ZorvikSurface* wide = image(IME_IMG_WIDE_KEY_SEL);
            const int half = (wide ? wide->getWidth() : r.w) / 2;
            drawPictureAt(key.mIcon, r.x + (half - iconW) / 2, r.y + (r.h - iconH) / 2);
            drawPictureAt(key.mTip, r.x + half + (half - tipW) / 2, r.y + (r.h - tipH) / 2);
        } else {
            drawPictureAt(key.mIcon, r.x + (r.w - iconW) / 2, r.y + 12);
            drawPictureAt(key.mTip, r.x + (r.w - tipW) / 2, r.y + iconH + 18);
        }
    }
    if (key.mLabel.empty()) return;
    const std::string& label = mSymbol ? key.mSymbolLabel : mShift ? key.mShiftLabel : key.mLabel;
    DrawString(gListFontTxt, r, label.c_str(), gListColorTxt, ALIGN_CENTER, false);
}
