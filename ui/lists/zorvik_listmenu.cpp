/*
 * Turns the keys and events a list receives into a move of the selection, a page move or a code
 * for the window. eventHandling first lets pressedForAWhile time a direction key, then dispatches;
 * UP and DOWN go through stepOrPage, which picks one row or a page by the length of the run. The
 * moves here change only mCurrentPos and leave the page bounds alone. The row count is asked from
 * getListNum each time it is needed, so a list may grow or shrink between keys.
 */
#include "zorvik_listmenu.h"

#include "zorvik_event.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

#include <algorithm>

unsigned long (*gListKeyClock)() = systemms;

namespace {

constexpr uint64_t kRunGapMs = 200;  // a longer pause starts a new run
constexpr size_t kRunToPage = 10;    // a run longer than this pages
constexpr int kPageStep = 6;         // rows per page move, whatever the page size
constexpr int kBoostMs = 3000;

bool isDirection(int code) { return code >= KEY_UP && code <= KEY_RIGHT; }

}  // namespace

ListMenu::ListMenu() {}

// The selection is checked apart from the page bounds, while the two bounds are taken together or
// not at all. An empty list accepts nothing.
void ListMenu::restorePos(int currpos, int pagestart, int pageend) {
    const int n = getListNum();
    if (currpos >= 0 && currpos < n) mCurrentPos = currpos;
    if (pagestart >= 0 && pagestart < n && pageend >= 0 && pageend < n) {
        mPageStartPos = pagestart;
        mPageEndPos = pageend;
    }
}

// The press that opens a run is not stored. With presses 100 ms apart the second stores the first
// entry and the twelfth stores the eleventh, the first size above kRunToPage.
bool ListMenu::pressedForAWhile(int code) {
    const uint64_t now = gListKeyClock();
    // The subtraction is unsigned, so a clock that steps back looks like a huge gap and starts a
    // new run.
    if (now - mPrevKeyMS >= kRunGapMs) {
        mPrevKeyMS = now;
        mPressedKeys.clear();
    } else if (mPressedKeys.empty()) {
        mPrevKeyMS = now;
        mPressedKeys.push_back(code);
    } else if (mPressedKeys.back() == code) {
        mPressedKeys.push_back(code);
        mPrevKeyMS = now;
    }
    // A different direction within the gap neither ends nor extends the run.
    return mPressedKeys.size() > kRunToPage;
}

int ListMenu::eventHandling() {
    const int code = wait_event(nullptr);
    bool longRun = false;
    if (isDirection(code)) longRun = pressedForAWhile(code);
    switch (code) {
        case KEY_A:
        case KEY_Y:
            touchBoostFps(kBoostMs);
            return select();
        case KEY_B:
            touchBoostFps(kBoostMs);
            return EVENT_CLOSE_WINDOW;
        case KEY_X:
            touchBoostFps(kBoostMs);
            tprintf("key_x\n");
            return xselect();
        case KEY_UP:
        case KEY_DOWN:
            touchBoostFps(kBoostMs);
            tprintf("pressedForAWhile %d\n", static_cast<int>(mPressedKeys.size()));
            return stepOrPage(code, longRun);
        case KEY_LEFT:
            touchBoostFps(kBoostMs);
            return EVENT_FOCUS_LEFT;
        case KEY_RIGHT:
            touchBoostFps(kBoostMs);
            return EVENT_FOCUS_RIGHT;
        case KEY_HOTKEY1:
        case KEY_HOTKEY2:
            if (!mShoulderPaging) return code;
            touchBoostFps(kBoostMs);
            if (code == KEY_HOTKEY1) {
                pageUp();
            } else {
                pageDown();
            }
            return -1;
        case KEY_START:
        case KEY_SELECT_COIN:
        case KEY_MENU_KEY:
        case EVENT_REFRESH:
        case EVENT_MARKET_REFRESH:
        case EVENT_SDCARD_MOUNTED:
        case EVENT_SDCARD_UMOUNTED:
        case EVENT_EXTUDISK_MOUNTED:
        case EVENT_EXTUDISK_UMOUNTED:
            return code;  // for the window or the main loop
        default:
            return onUnhandledEvent(code);
    }
}

int ListMenu::stepOrPage(int code, bool longRun) {
    if (code == KEY_UP) {
        // moveBackward's code is passed on because it may be EVENT_FOCUS_UP; a long run stops at
        // the first row and never gives that code.
        if (!longRun) return moveBackward();
        pageUp();
        return -1;
    }
    if (longRun) {
        pageDown();
    } else {
        moveForward();
    }
    return -1;
}

int ListMenu::moveForward() {
    // The last row wraps to the first whatever mEnableUpLoop says.
    mCurrentPos = mCurrentPos < getListNum() - 1 ? mCurrentPos + 1 : 0;
    return 0;
}

int ListMenu::moveBackward() {
    if (mCurrentPos > 0) {
        --mCurrentPos;
        return -1;
    }
    if (!mEnableUpLoop) return EVENT_FOCUS_UP;
    mCurrentPos = getListNum() - 1;
    return -1;
}

int ListMenu::pageUp() {
    mCurrentPos = std::max(mCurrentPos - kPageStep, 0);
    return 0;
}

int ListMenu::pageDown() {
    mCurrentPos += kPageStep;
    // With 10 rows, row 7 goes to 13 and is held at 9: paging stops at the end and does not wrap.
    if (mCurrentPos >= getListNum()) mCurrentPos = getListNum() - 1;
    return 0;
}
