// The action of a row that opens another settings page (Language, Date And
// Time, Device Info, Time Zone, Set Date) in a page window of its own on
// top of the stack. The page window and its factory belong to the
// launcher's core; the program hands them in through gOpenPageWindow.
#pragma once

#include "zorvik_action.h"

// Builds the page window of type with its title and data, runs its init
// and pushes it. Unset, a row opens nothing.
extern void (*gOpenPageWindow)(int titleStrIdx, int type, void* data);

class OpenWindowAction : public Action {
public:
    OpenWindowAction(int type, int titleStrIdx, void* data = nullptr)
        : Action(type), mTitleStrIdx(titleStrIdx), mData(data) {}
    // 0: the new window is on top.
    int dowork(void* arg) override;

    int mTitleStrIdx;
    void* mData;  // not owned
};
