// Small actions for rows of pop-up menus and for dialogs: call a function,
// run an action behind a progress dialog, or ask for confirmation first.
// The last two post their window as the pending pop-up and return
// EVENT_POP_WINDOW, which closes the pop-up (or dialog) that ran them.
#pragma once

#include "zorvik_action.h"

class GeneralAction : public Action {
public:
    GeneralAction(int type, int (*callback)(void*), void* arg, bool verbose)
        : Action(type), mCallback(callback), mArg(arg), mVerbose(verbose) {}
    // The callback's result; -1 without a callback.
    int dowork(void* arg) override;

    int (*mCallback)(void*);
    void* mArg;
    bool mVerbose;  // log each call
};

class PopupProgressAction : public Action {
public:
    // freeAction hands action to the progress dialog, which deletes it.
    PopupProgressAction(int type, int titleStrIdx, Action* action, bool freeAction)
        : Action(type), mTitleStrIdx(titleStrIdx), mAction(action), mFreeAction(freeAction) {}
    // Deletes an action it was to free but never handed to a dialog.
    ~PopupProgressAction() override;
    PopupProgressAction(const PopupProgressAction&) = delete;
    PopupProgressAction& operator=(const PopupProgressAction&) = delete;
    int dowork(void* arg) override;

    int mTitleStrIdx;
    Action* mAction;
    bool mFreeAction;
};

class PopupDialogAction : public Action {
public:
    // okAction goes to the dialog, which deletes it.
    PopupDialogAction(int type, int titleStrIdx, int textStrIdx, bool multiline, Action* okAction)
        : Action(type),
          mTitleStrIdx(titleStrIdx),
          mTextStrIdx(textStrIdx),
          mMultiline(multiline),
          mOKAction(okAction) {}
    // An OK action never handed over is deleted here.
    ~PopupDialogAction() override;
    PopupDialogAction(const PopupDialogAction&) = delete;
    PopupDialogAction& operator=(const PopupDialogAction&) = delete;
    int dowork(void* arg) override;

    int mTitleStrIdx;
    int mTextStrIdx;
    bool mMultiline;
    Action* mOKAction;
};
