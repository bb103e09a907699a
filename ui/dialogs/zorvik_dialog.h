// The confirmation dialog: a title, a question over one or more lines, and
// the buttons Cancel and OK, OK focused at first. OK runs the dialog's
// action and hands its code to the loop; Cancel, B and X close it.
#pragma once

#include "float_window.h"

class Action;

class DialogWindow : public FloatWindow {
public:
    // Takes okAction (may be null); cancel may be null.
    DialogWindow(int titleId, int textId, bool multiline, Action* okAction, void (*cancel)());
    ~DialogWindow() override;
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    int eventHandling() override;
    void draw() override;

    int mDialogTitleStrIdx;
    int mTextStrIdx;
    int mSelect = 1;  // focused button: 0 Cancel, 1 OK
    int mCancelTextIdx;
    int mOkTextIdx;
    ZorvikSurface* mNotifyBG;
    ZorvikSurface* mSelBtn;
    ZorvikSurface* mUnselBtn;
    Action* mOKAction;
    void (*mCancel)();
    bool mMultiline;  // the question is drawn line by line either way

private:
    int cancel();
};
