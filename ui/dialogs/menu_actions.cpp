/*
 * Runs a callback directly or queues a window that will run an action later. Ownership moves with
 * the queued window: the pointer kept here is cleared after the handover, so the destructor does
 * not delete the action a second time.
 */
#include "menu_actions.h"

#include "progress_dialog.h"
#include "zorvik_dialog.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

int GeneralAction::dowork(void* arg) {
    (void)arg;
    if (!mCallback) {
        if (mVerbose) tprintf("GeneralAction dowork dosth %p\n", reinterpret_cast<void*>(mCallback));
        return -1;
    }
    if (mVerbose) tprintf("GeneralAction dowork\n");
    return mCallback(mArg);
}

PopupProgressAction::~PopupProgressAction() {
    if (mFreeAction) delete mAction;
}

int PopupProgressAction::dowork(void* arg) {
    (void)arg;
    if (!mAction) return -1;  // handed to an earlier dialog
    add2PopupList(new ProgressDialog(mTitleStrIdx, mAction, mFreeAction));
    // An action that is not to be freed stays here, so it can be shown again.
    if (mFreeAction) mAction = nullptr;
    return EVENT_POP_WINDOW;
}

PopupDialogAction::~PopupDialogAction() { delete mOKAction; }

int PopupDialogAction::dowork(void* arg) {
    (void)arg;
    add2PopupList(new DialogWindow(mTitleStrIdx, mTextStrIdx, mMultiline, mOKAction, nullptr));
    mOKAction = nullptr;  // the dialog owns it now
    return EVENT_POP_WINDOW;
}
