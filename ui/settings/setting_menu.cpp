/*
 * Turns one key event at a time into an action on the current row, and paints the window of rows
 * around the cursor. eventHandling settles page codes first, then offers the key to the row's
 * handleEvent; when the row declines A, select runs its action and passes the result up. The
 * cursor and the window bounds are shared with draw, which alone repairs them after rows have
 * gone. Rows reach the list as ItemDrawable pointers through appendRow and leave it, deleted,
 * through removeItem or freeListItem.
 */
#include "setting_menu.h"

#include "screenwrapper.h"
#include "setting_pictures.h"
#include "theme_path.h"
#include "zorvik_action.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

#include <algorithm>

namespace {

constexpr int kRowsPerPage = 6;
constexpr int kRowInset = 10;  // rows start this far in from the list's edges
constexpr int kBoostMs = 3000;

}  // namespace

SettingMenu::SettingMenu()
    : TextMenu(nullptr, nullptr, kRowsPerPage, 0),
      mSelBG(LoadZorvikSurface(gThemePath, "skin/bg-list-long-a.png")),
      mNormalBG(LoadZorvikSurface(gThemePath, "skin/bg-list-long-n.png")) {}

// The backgrounds may go before the rows because no row destructor touches its borrowed pictures.
SettingMenu::~SettingMenu() {
    delete mSelBG;
    delete mNormalBG;
    mSelBG = mNormalBG = nullptr;
    freeListItem();
}

// The list holds untyped pointers, so the cast must name the type appendRow stored, ItemDrawable,
// for the virtual destructor to run.
void SettingMenu::freeListItem() {
    tprintf("SettingMenu::freeListItem\n");
    for (void* row : mItemList) delete static_cast<ItemDrawable*>(row);
    mItemList.clear();
}

// Leaves the list before it is deleted, so the list holds no dead pointer while the row's
// destructor saves its value. Cursor and window stay as they are until the next draw.
void SettingMenu::removeItem(int index) {
    if (index < 0 || index >= getListNum()) return;
    ItemDrawable* row = rowAt(index);
    mItemList.erase(mItemList.begin() + index);
    delete row;
}

int SettingMenu::insertSettingItem(int labelIdx, const char* value) {
    appendRow(new SettingItem(mSelBG, mNormalBG, labelIdx, "", value));
    return 0;
}

SettingItem* SettingMenu::addActionRow(int labelIdx, Action* action) {
    return appendRow(new SettingItem(mSelBG, mNormalBG, labelIdx, "", nullptr, nullptr, action));
}

SettingSwitchItem* SettingMenu::addSwitchRow(int labelIdx, SwitchHandler* handler, const SwitchPictures& pictures) {
    return appendRow(new SettingSwitchItem(mSelBG, mNormalBG, pictures.on, pictures.off, labelIdx, handler));
}

SettingValueItem* SettingMenu::addValueRow(int labelIdx, ValueHandler* handler, const ValueRowLook& look,
                                           Action* action) {
    return appendRow(new SettingValueItem(mSelBG, mNormalBG, look, labelIdx, handler, action));
}

// Every negative result becomes -1, so an action that returns -7 looks to the caller like a key
// that did nothing.
int SettingMenu::select() {
    ItemDrawable* row = rowAt(mCurrentPos);
    if (!row || !row->theaction) return -1;
    const int result = row->theaction->dowork(row);
    return result < 0 ? -1 : result;
}

int SettingMenu::eventHandling() {
    const int code = wait_event(nullptr);
    if (code == EVENT_REFRESH || isStorageCode(code)) return code;
    switch (code) {
        case KEY_B:
        case KEY_X:
            tprintf("b or c\n");
            touchBoostFps(kBoostMs);
            return EVENT_CLOSE_WINDOW;
        case KEY_MENU_KEY:
            return code;
        default:
            break;
    }
    // Looked up only after the closing and handed-up codes, so a page without rows can still be
    // left.
    ItemDrawable* row = rowAt(mCurrentPos);
    if (!row) return -1;  // no rows (or the cursor past them): nothing to act on
    switch (code) {
        case KEY_A:
        case KEY_Y:
            tprintf("a\n");
            touchBoostFps(kBoostMs);
            // The row may be deleted by its own handler (a page that
            // rebuilds its rows): it is not touched after handleEvent.
            if (row->handleEvent(KEY_A) < 0) return select();
            return -1;
        case KEY_UP:
            touchBoostFps(kBoostMs);
            moveBackward();
            return -1;
        case KEY_DOWN:
            touchBoostFps(kBoostMs);
            moveForward();
            return -1;
        case KEY_LEFT:
        case KEY_RIGHT:
            touchBoostFps(kBoostMs);
            row->handleEvent(code);
            return -1;
        default:
            return -1;
    }
}

void SettingMenu::draw() {
    const int n = getListNum();
    if (n < 1) return;
    const int last = kRowsPerPage - 1;
    // Rows removed since the last draw leave the cursor past the end.
    mCurrentPos = std::min(std::max(mCurrentPos, 0), n - 1);
    // Both bounds at 0 mean a window not yet set. A page with one row ends each draw in that state
    // and opens to 0..5 again on the next.
    if (mPageStartPos == 0 && mPageEndPos == 0) mPageEndPos = last;
    // The window moves just far enough to hold the cursor: from 1..6, cursor 0 gives 0..5; from
    // 0..5, cursor 6 gives 1..6.
    if (mCurrentPos < mPageStartPos) {
        mPageStartPos = mCurrentPos;
        mPageEndPos = mCurrentPos + last;
    } else if (mCurrentPos > mPageEndPos) {
        mPageStartPos = mCurrentPos - last;
        mPageEndPos = mCurrentPos;
    }
    if (mPageStartPos < 0) mPageStartPos = 0;
    // A short page ends at its last row: with 5 rows, 0..5 becomes 0..4.
    if (mPageEndPos >= n - 1) mPageEndPos = n - 1;
    for (int i = mPageStartPos; i <= mPageEndPos; ++i) {
        SDL_Rect rect = {mRect.x + kRowInset, mRect.y + mItemHeight * (i - mPageStartPos), mRect.w - 2 * kRowInset,
                         mItemHeight};
        rowAt(i)->draw(rect, i == mCurrentPos);
    }
}
