// The work bound to a list row or a button. Every action of the launcher
// derives from Action; what dowork returns is a window code (zorvik_event.h)
// that the list or widget hands back to the main loop: 54 closes the
// window, 56 leaves the UI, -1 means handled and nothing more to do.
#pragma once

#include <string>

class Action {
public:
    explicit Action(int type) : mWinType(type) {}
    virtual ~Action() {}

    // arg is the caller's context: for a list row the row itself, for the
    // keyboard the typed text (a zero-terminated char array).
    virtual int dowork(void* arg) = 0;
    virtual int dowork2(void* arg) {
        (void)arg;
        return 0;
    }
    virtual int showdetail(void* arg, int index) {
        (void)arg;
        (void)index;
        return -1;
    }
    virtual bool showmenu() { return false; }
    // The picture shown for the row this action belongs to; actions that
    // have none keep the empty default.
    virtual std::string getImgPath() { return ""; }

    int mWinType;  // window type (window_types.h) of the list or window the action belongs to
};
