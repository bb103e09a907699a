/*
 * Keeps a list of heap-allocated rows and draws the part of it that holds the cursor. Keys go
 * through ListMenu first, and choosing a row hands that row to its own action. Each draw brings
 * the cursor and the page range back inside the current list, since the rows may have been rebuilt
 * since the last draw.
 */
#include "wifi_menu_drawer.h"

#include "langutil.h"
#include "screenwrapper.h"
#include "skin.h"
#include "text_draw.h"
#include "text_ids.h"
#include "theme_path.h"
#include "zorvik_action.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <algorithm>

namespace {

constexpr int kRowsShown = 6;

}  // namespace

WifiMenuDrawer::WifiMenuDrawer()
    : mSelBG(LoadZorvikSurface(gThemePath, "skin/bg-list-long-a.png")),
      mNormalBG(LoadZorvikSurface(gThemePath, "skin/bg-list-long-n.png")) {
    mRect = {10, 80, 1260, 580};
    mShoulderPaging = true;
    mEnableUpLoop = true;
}

WifiMenuDrawer::~WifiMenuDrawer() {
    // The rows go here because ListMenu's destructor can no longer reach this class's override.
    clearItemList();
    delete mSelBG;
    delete mNormalBG;
}

int WifiMenuDrawer::eventHandling() {
    const int code = ListMenu::eventHandling();
    return code == EVENT_FOCUS_LEFT || code == EVENT_FOCUS_RIGHT ? -1 : code;
}

int WifiMenuDrawer::select() {
    ItemDrawable* current = row(mCurrentPos);
    if (!current || !current->theaction) return -1;
    const int result = current->theaction->dowork(current);
    return result < 0 ? -1 : result;
}

ItemDrawable* WifiMenuDrawer::row(int index) {
    return index >= 0 && index < getListNum() ? mItems[static_cast<size_t>(index)] : nullptr;
}

void* WifiMenuDrawer::getItemByIndex(int index) { return row(index); }

void WifiMenuDrawer::clearItemList() {
    // Pointers handed out earlier by row() or getItemByIndex() are dead after this.
    for (ItemDrawable* item : mItems) delete item;
    mItems.clear();
    tprintf("TextMenu::freeListItem end\n");
}

void WifiMenuDrawer::draw() {
    const int count = getListNum();
    // A rebuilt list may be shorter than the old position.
    if (mCurrentPos >= count) mCurrentPos = std::max(0, count - 1);
    // A range of 0 to 0 is widened to a full page, rows 0 to 5; for a one-row list the clamp below
    // brings the end back to 0.
    if (mPageStartPos == 0 && mPageEndPos == 0) mPageEndPos = kRowsShown - 1;
    if (mCurrentPos < mPageStartPos) {
        mPageStartPos = mCurrentPos;
        mPageEndPos = mCurrentPos + kRowsShown - 1;
    } else if (mCurrentPos > mPageEndPos) {
        // Scrolls just far enough to put the cursor on the last line: position 7 on page 0 to 5
        // gives 2 to 7.
        mPageStartPos = mCurrentPos - kRowsShown + 1;
        mPageEndPos = mCurrentPos;
    }
    if (mPageStartPos < 0) mPageStartPos = 0;
    // An empty list gets the end -1, so the loop draws nothing.
    if (mPageEndPos >= count - 1) mPageEndPos = count - 1;
    for (int i = mPageStartPos; i <= mPageEndPos; ++i) {
        ItemDrawable* item = row(i);
        if (!item) break;
        const int y = mRect.y + mItemHeight * (i - mPageStartPos);
        // A row that cannot take the focus keeps the normal background even under the cursor.
        const bool focused = i == mCurrentPos && item->focusable();
        if (focused && mSelBG) {
            // The picture is cut to the row's size, so one taller than the row starts at the row's
            // top instead of above it.
            const int lower = std::max(0, (mItemHeight - mSelBG->getHeight()) / 2);
            SDL_Rect src = {0, 0, std::min(mRect.w, mSelBG->getWidth()), std::min(mItemHeight, mSelBG->getHeight())};
            SDL_Rect dst = {mRect.x, y + lower, src.w, src.h};
            mSelBG->render(&src, &dst, false, nullptr);
        } else if (!focused && mNormalBG) {
            SDL_Rect dst = {mRect.x, y + (mItemHeight - mNormalBG->getHeight()) / 2, 0, 0};
            mNormalBG->render(nullptr, &dst, true, nullptr);
        }
        SDL_Rect rowRect = {mRect.x, y, mRect.w, mItemHeight};
        item->draw(rowRect, focused);
    }
    if (count <= 1 && showsScanning()) {
        DrawString(gListFontTxt, SDL_Rect{0, 70, 1280, 580}, getLangStr(STRING_SCANNING), gListColorTxt, ALIGN_CENTER,
                   false);
    }
}
