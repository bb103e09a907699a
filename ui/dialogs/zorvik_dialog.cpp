/*
 * Shows a two-button question box and turns key presses into an event code for the loop that runs
 * it. The constructor loads the pictures, draw lays them out again on every call, and mSelect
 * links the two halves: eventHandling changes it and draw reads it to pick the highlighted button.
 * Events used up here return -1, while a choice returns the close code or whatever the action
 * returned.
 */
#include "zorvik_dialog.h"

#include "langutil.h"
#include "screenwrapper.h"
#include "skin.h"
#include "text_draw.h"
#include "zorvik_action.h"
#include "zorvik_event.h"

namespace {

// Where the dialog stands without its panel picture: a 604-wide column in
// the middle of the screen.
constexpr int kBareX = 338;
// Follows from the 1280-wide screen: (1280 - 604) / 2 = 338, so a change here needs a new kBareX.
constexpr int kBareW = 604;
// Button size when the focused button picture is missing.
constexpr int kFallbackBtnW = 240;
constexpr int kFallbackBtnH = 64;

// Keeps the layout sums usable when a picture did not load.
int widthOf(ZorvikSurface* picture, int fallback) { return picture ? picture->getWidth() : fallback; }
int heightOf(ZorvikSurface* picture, int fallback) { return picture ? picture->getHeight() : fallback; }

}  // namespace

DialogWindow::DialogWindow(int titleId, int textId, bool multiline, Action* okAction, void (*cancel)())
    : mDialogTitleStrIdx(titleId),
      mTextStrIdx(textId),
      mCancelTextIdx(STRING_CANCEL),
      mOkTextIdx(STRING_OK),
      mNotifyBG(loadFloatPicture("skin/pop-bg.png")),
      mSelBtn(loadFloatPicture("skin/btn-bg-f.png")),
      mUnselBtn(loadFloatPicture("skin/btn-bg-n.png")),
      mOKAction(okAction),
      mCancel(cancel),
      mMultiline(multiline) {}

DialogWindow::~DialogWindow() {
    delete mNotifyBG;
    delete mSelBtn;
    delete mUnselBtn;
    // Deleting null does nothing, so missing pictures and a null action need no test. The action
    // must come from new and belong to this dialog alone.
    delete mOKAction;
}

// The callback runs before the close code is returned, so the dialog still exists while it runs.
int DialogWindow::cancel() {
    if (mCancel) mCancel();
    return EVENT_CLOSE_WINDOW;
}

int DialogWindow::eventHandling() {
    const int code = wait_event(nullptr);
    switch (code) {
        case KEY_LEFT:
            mSelect = 0;
            return -1;
        case KEY_RIGHT:
            mSelect = 1;
            return -1;
        case KEY_A:
        case KEY_Y:
            if (mSelect == 0) return cancel();
            // The action's code goes to the loop unchanged: one that posts
            // another pop-up returns EVENT_POP_WINDOW and closes the dialog.
            return mOKAction ? mOKAction->dowork(nullptr) : EVENT_CLOSE_WINDOW;
        // Unlike A and Y, these ignore which button has the focus.
        case KEY_B:
        case KEY_X:
            return cancel();
        default:
            return passesUp(code) ? code : -1;
    }
}

void DialogWindow::draw() {
    drawBackdrop(true);
    const int wF = widthOf(mSelBtn, kFallbackBtnW);
    const int hF = heightOf(mSelBtn, kFallbackBtnH);
    SDL_Rect title;
    SDL_Rect question;
    SDL_Point cancelAt;
    if (mNotifyBG) {
        const int W = mNotifyBG->getWidth();
        const SDL_Point p = centredOnScreen(W, mNotifyBG->getHeight());
        drawPictureAt(mNotifyBG, p.x, p.y);
        title = {p.x, p.y + 80, W, 43};
        question = {p.x, p.y + 186, W, 100};
        cancelAt = {p.x + 100, p.y + 390};
    } else {
        const int wN = widthOf(mUnselBtn, kFallbackBtnW);
        title = {kBareX, 228, kBareW, 43};
        question = {kBareX, 328, kBareW, 100};
        cancelAt = {kBareX + (kBareW - 12 - wF - wN) / 2, 428 + (60 - hF) / 2};
    }
    DrawString(gPopupFontTitle, title, getLangStr(mDialogTitleStrIdx), gPopupColorTitle, ALIGN_CENTER, false);
    DrawStringLines(gPopupFontTxt, question, getLangStr(mTextStrIdx), gPopupColorTxt, ALIGN_CENTER);
    // The step uses the focused picture's width whichever button is focused, so neither button
    // moves when the focus does. With the panel and 240-wide buttons, Cancel starts at p.x + 100
    // and OK at p.x + 440.
    const SDL_Point okAt = {cancelAt.x + wF + 100, cancelAt.y};
    drawPictureAt(mSelect == 0 ? mSelBtn : mUnselBtn, cancelAt.x, cancelAt.y);
    drawPictureAt(mSelect == 1 ? mSelBtn : mUnselBtn, okAt.x, okAt.y);
    DrawString(gPopupFontBtn, SDL_Rect{cancelAt.x, cancelAt.y, wF, hF}, getLangStr(mCancelTextIdx), gPopupColorBtn,
               ALIGN_CENTER, false);
    DrawString(gPopupFontBtn, SDL_Rect{okAt.x, okAt.y, wF, hF}, getLangStr(mOkTextIdx), gPopupColorBtn, ALIGN_CENTER,
               false);
}
