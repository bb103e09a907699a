// The base of every scrolling list: the selection, the visible page, and
// the keys all lists share. A window owns its list and asks it once a
// frame to handle the next key (eventHandling) and to draw itself; the
// derived list supplies the rows and draws them.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

// The wall clock the key history is timed by, in milliseconds; tests
// replace it.
extern unsigned long (*gListKeyClock)();

class ListMenu {
public:
    ListMenu();
    virtual ~ListMenu() {}

    // Takes each value only when it lies inside the list; the next draw
    // brings the page back around the selection.
    virtual void restorePos(int currpos, int pagestart, int pageend);
    // Reads one key with wait_event; a window code, or -1 when the key was
    // consumed.
    virtual int eventHandling();
    virtual int select() = 0;
    // The row at index, null outside the list.
    virtual void* getItemByIndex(int index) = 0;
    // The picture path of row index, kept by the list; null when it has none.
    virtual const char* getImgByIndex(int index) {
        (void)index;
        return nullptr;
    }
    virtual void draw() = 0;
    virtual int getListNum() = 0;
    virtual int moveForward();
    virtual int moveBackward();
    virtual int xselect() { return 0; }
    virtual void refresh() {}
    virtual void removeItem(int index) { (void)index; }
    virtual void clearItemList() {}
    virtual void activate(bool on) { (void)on; }
    // Codes the shared keys leave alone (page events among them).
    virtual int onUnhandledEvent(int code) {
        (void)code;
        return -1;
    }
    virtual void search(const char* text) { (void)text; }
    virtual int pageUp();
    virtual int pageDown();

    int getCurrentPos() const { return mCurrentPos; }
    void setRect(SDL_Rect& rect) { mRect = rect; }

    bool mShoulderPaging = true;  // L and R page up and down
    bool mEnableUpLoop = true;    // UP on the first row selects the last; else it returns EVENT_FOCUS_UP
    int mCurrentPos = 0;
    int mPageStartPos = 0;
    int mPageEndPos = 0;
    std::string mSearchStr;  // highlighted by drawers, filtered by database lists
    SDL_Rect mRect = {0, 0, 0, 0};
    uint64_t mPrevKeyMS = 0;        // time of the last recorded direction key
    std::vector<int> mPressedKeys;  // run of equal direction keys, each within 200 ms of the one before
    bool mFocused = true;           // drawers highlight the selection only while focused

protected:
    // Records a direction key; true when the run is long enough to page.
    bool pressedForAWhile(int code);
    // UP or DOWN: one row, or a page of six in a long run. UP gives
    // moveBackward's code, DOWN -1.
    int stepOrPage(int code, bool longRun);
};
