// What an on-screen keyboard is built from: its pictures (theme-relative
// paths) and its layout numbers, and the two layouts the system uses.
#pragma once

#include <string>

struct ImeResource {
    std::string mInputBG;        // text field
    std::string mKeySel;         // grid key, focused
    std::string mKeyNormal;      // grid key; its size is every grid key's
    std::string mWideKeySel;     // bottom key, focused; its left half holds the icon
    std::string mWideKeyNormal;  // bottom key; its size is every bottom key's
    std::string mIconAbc;        // switch key, letter mode
    std::string mIconSymbol;     // switch key, symbol mode
    std::string mIconDelete;
    std::string mTipL;  // hint on the shift key
    std::string mTipR;  // hint on the switch key
    std::string mTipX;  // hint on the space key
    std::string mTipY;  // hint on the delete key
    std::string mIconOK;
    std::string mIconSpace;
    std::string mTipStart;         // hint on the OK key
    std::string mIconShift;        // shift off
    std::string mIconShiftActive;  // shift on
    int mInputX = 0;               // text field x, from mLeft
    int mTextInset = 0;            // text x, from mLeft
    int mGridTop = 0;              // first grid row's y, from mTop
    int mHGap = 0;                 // between keys
    int mVGap = 0;                 // between grid rows
    int mBottomTop = 0;            // bottom row's y, from mTop
    bool mOKSideBySide = true;     // OK draws icon and hint side by side, else stacked
    int mLeft = 0;                 // left edge of the text field and keys
    int mTop = 0;                  // top of the text field; origin of the rows
    int mInputW = 0;               // width of the text
};

// The full-screen keyboard window's.
ImeResource imeWindowResource();
// The search windows', left of their result list.
ImeResource imeSearchResource();
