/*
 * Builds the two keyboard descriptions, each in two steps: withPictures fills the image paths and
 * setLayout the positions. The result is plain data returned by value; no picture is loaded here.
 */
#include "ime_resource.h"

namespace {

// A layout's own pictures, then the icons and hints both layouts share.
ImeResource withPictures(const char* inputBG, const char* keySel, const char* keyNormal, const char* wideKeySel,
                         const char* wideKeyNormal) {
    ImeResource res;
    res.mInputBG = inputBG;
    res.mKeySel = keySel;
    res.mKeyNormal = keyNormal;
    res.mWideKeySel = wideKeySel;
    res.mWideKeyNormal = wideKeyNormal;
    res.mIconAbc = "skin/ic-abc.png";
    res.mIconSymbol = "skin/ic-symbol.png";
    res.mIconDelete = "skin/ic-delete.png";
    res.mTipL = "skin/button-tips-L.png";
    res.mTipR = "skin/button-tips-R.png";
    res.mTipX = "skin/button-tips-X.png";
    res.mTipY = "skin/button-tips-Y.png";
    res.mIconOK = "skin/ic-OK.png";
    res.mIconSpace = "skin/ic-space.png";
    res.mTipStart = "skin/button-tips-START.png";
    res.mIconShift = "skin/ic-shift.png";
    res.mIconShiftActive = "skin/ic-shift-active.png";
    return res;
}

// The six numbers are matched by position alone, so their order must follow the assignments below.
// A longer list does not compile, but a shorter one would silently leave the remaining values
// zero.
void setLayout(ImeResource& res, const int (&numbers)[6], bool okSideBySide, int left, int top, int inputW) {
    res.mInputX = numbers[0];
    res.mTextInset = numbers[1];
    res.mGridTop = numbers[2];
    res.mHGap = numbers[3];
    res.mVGap = numbers[4];
    res.mBottomTop = numbers[5];
    res.mOKSideBySide = okSideBySide;
    res.mLeft = left;
    res.mTop = top;
    res.mInputW = inputW;
}

}  // namespace

ImeResource imeWindowResource() {
    ImeResource res = withPictures("skin/input-wifi-assword.png", "skin/bg-wifi-button-01-selected.png",
                                   "skin/bg-wifi-button-01-unselect.png", "skin/bg-wifi-button-02-selected.png",
                                   "skin/bg-wifi-button-02-unselect.png");
    // With left 42 and top 110, the text starts at x 62, the first grid row at y 210 and the
    // bottom row at y 546.
    setLayout(res, {0, 20, 100, 4, 4, 436}, true, 42, 110, 1196);
    return res;
}

ImeResource imeSearchResource() {
    ImeResource res =
        withPictures("skin/bg-search-input.png", "skin/bg-button-01-selected.png", "skin/bg-button-01-unselect.png",
                     "skin/bg-button-02-selected.png", "skin/bg-button-02-unselect.png");
    // Here the text starts at x 50 and the bottom row at y 538; OK stacks its icon over its hint.
    setLayout(res, {0, 19, 100, 2, 2, 428}, false, 31, 110, 518);
    return res;
}
