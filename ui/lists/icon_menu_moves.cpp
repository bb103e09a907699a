// Where the arrows take the selection of an icon menu, and where the next
// draw puts the grid's page and the strip's window.
#include "icon_menu.h"

#include "zorvik_event.h"

#include <algorithm>

namespace {

constexpr int kStrip3Origin = 25;  // first card, last card, any other card
constexpr int kStrip3LastOrigin = -145;
constexpr int kStrip3MidOrigin = -60;
constexpr int kStrip3Pitch = 450;
constexpr int kStrip3LeftShift = 100;  // cards left of the big one move right

constexpr int kSlideWidth = 270;
constexpr int kSlideFocusWidth = 340;
constexpr int kSlideFirstOrigin = 8;
constexpr int kSlideMidOrigin = -65;
constexpr int kSlideRowEnd = 1272;

// start wrapped into the items, as the strip scrolls round.
int wrapped(int start, int n) {
    if (start < 0) return start + n;
    if (start >= n) return start - n;
    return start;
}

}  // namespace

void IconMenu::placeGridPage() {
    const int n = getListNum();
    if (n == 0) return;
    const int page = mRows * mCols;
    if (mPageStartPos == 0 && mPageEndPos == 0) {
        mCurrentPos = 0;
        mPageEndPos = page - 1;
    } else if (mCurrentPos < mPageStartPos) {
        mPageStartPos = std::max(mPageStartPos - page, 0);
        mPageEndPos = mPageStartPos + page - 1;
    }
    if (mCurrentPos > mPageEndPos) {
        mPageStartPos = mPageEndPos + 1;
        mPageEndPos += page;
    }
    mPageStartPos = std::min(mPageStartPos, n - 1);
    mPageEndPos = std::min(mPageEndPos, n - 1);
}

IconStripLayout IconMenu::placeStrip() {
    IconStripLayout layout;
    const int n = getListNum();
    if (n == 0) return layout;
    const bool threeSlots = mCols == 3;
    if (mPageStartPos == 0 && mPageEndPos == 0) {
        mCurrentPos = mFocusSlot;
        mPageStartPos = 0;
    } else {
        mPageStartPos = wrapped(mCurrentPos - mFocusSlot, n);
    }
    mPageEndPos = mPageStartPos + mCols - 1;
    if (mPageStartPos < 0 || mPageStartPos >= n) return layout;
    const int shown = std::min(mCols, n - mPageStartPos);
    if (threeSlots) {
        if (mCurrentPos == 0) {
            layout.origin = kStrip3Origin;
        } else {
            layout.origin = mCurrentPos == n - 1 && n > 2 ? kStrip3LastOrigin : kStrip3MidOrigin;
        }
    } else if (mFocusSlot == 0) {
        layout.origin = kSlideFirstOrigin;
    } else if (mFocusSlot == n - 1 || mFocusSlot == mCols - 1) {
        // The last card ends at the row's right end when the row overflows.
        int total = 0;
        for (int s = 0; s < shown; ++s) total += s == mFocusSlot ? kSlideFocusWidth : kSlideWidth;
        layout.origin = total > kSlideRowEnd - 1 ? kSlideRowEnd - total : kSlideFirstOrigin;
    } else {
        layout.origin = kSlideMidOrigin;
    }
    for (int s = 0; s < shown; ++s) {
        IconStripSlot slot = {mPageStartPos + s, 0, s == mFocusSlot};
        if (threeSlots) {
            slot.x = layout.origin + kStrip3Pitch * s + (s < mFocusSlot ? kStrip3LeftShift : 0);
        } else {
            slot.x = layout.origin + kSlideWidth * s + (s > mFocusSlot ? kSlideFocusWidth - kSlideWidth : 0);
        }
        layout.slots.push_back(slot);
    }
    return layout;
}

void IconMenu::clampToPage() { mCurrentPos = std::max(mPageStartPos, std::min(mPageEndPos, mCurrentPos)); }

int IconMenu::moveUp() {
    // A strip has one row: UP leaves it or does nothing, whatever page a
    // restore left behind.
    if (mRows == 1 || mCols < 2 || getListNum() == 0) return mEnableUpLoop ? 0 : EVENT_FOCUS_UP;
    placeGridPage();
    const int inPage = mCurrentPos - mPageStartPos;
    if (inPage < mCols) {
        if (!mEnableUpLoop) return EVENT_FOCUS_UP;
        mCurrentPos = mPageStartPos + (mRows - 1) * mCols + inPage % mCols;
    } else {
        mCurrentPos -= mCols;
    }
    clampToPage();
    return 0;
}

void IconMenu::moveDown() {
    if (mRows == 1 || mCols < 2 || getListNum() == 0) return;
    placeGridPage();
    const int inPage = mCurrentPos - mPageStartPos;
    if (inPage < (mRows - 1) * mCols) {
        mCurrentPos += mCols;
    } else {
        mCurrentPos = mPageStartPos + inPage % mCols;  // back to the top row
    }
    clampToPage();  // a short bottom row gives its last item
}

void IconMenu::moveGridLeft() {
    placeGridPage();
    const int n = getListNum();
    const int page = mRows * mCols;
    // From the first column: the last column of the same row a page back.
    const int target = mCurrentPos % mCols == 0 ? mCurrentPos - (mRows - 1) * mCols - 1 : mCurrentPos - 1;
    if (target >= 0) {
        mCurrentPos = target;
        return;
    }
    mCurrentPos = mPageEndPos = n - 1;
    mPageStartPos = (n - 1) / page * page;
}

void IconMenu::moveGridRight() {
    placeGridPage();
    const int n = getListNum();
    const int page = mRows * mCols;
    if (mCurrentPos % mCols == mCols - 1 && mRows > 1) {
        // From the last column: the first column of the same row a page on.
        const int target = mCurrentPos + 1 + (mRows - 1) * mCols;
        if (target < n) {
            mCurrentPos = target;
            return;
        }
    } else if (mCurrentPos + 1 < n) {
        ++mCurrentPos;
        return;
    }
    const int next = (mCurrentPos / page + 1) * page;
    if (next < n) {
        // The next page is too short for this row: the first column of its last row.
        const int rows = std::min(mRows, (n - next + mCols - 1) / mCols);
        mCurrentPos = next + (rows - 1) * mCols;
        mPageStartPos = next;
        mPageEndPos = n - 1;
        return;
    }
    // Round to the first page, the first column of the selection's own row.
    mCurrentPos = mCurrentPos % page / mCols * mCols;
    mPageStartPos = 0;
    mPageEndPos = page - 1;
}

void IconMenu::moveStripLeft() {
    const int n = getListNum();
    if (mCurrentPos > 1) {
        if (mFocusSlot > 1) --mFocusSlot;
        --mCurrentPos;
    } else if (mCurrentPos == 1) {
        mCurrentPos = 0;
        mFocusSlot = 0;
    } else {
        mCurrentPos = n - 1;
        mFocusSlot = n <= mCols ? n - 1 : mCols - 1;
    }
}

void IconMenu::moveStripRight() {
    const int n = getListNum();
    if (mCurrentPos < n - 2) {
        if (mFocusSlot < mCols - 2) ++mFocusSlot;
    } else if (mCurrentPos == n - 2) {
        mFocusSlot = n > mCols ? mCols - 1 : n - 1;
    }
    if (mCurrentPos + 1 < n) {
        ++mCurrentPos;
    } else {
        mCurrentPos = 0;
        mFocusSlot = 0;
    }
}
