/*
 * Draws and drives a pop-up built from a menu it owns and an optional frame picture. Key handling
 * is passed whole to the menu, and drawing goes from back to front: dimmed backdrop, frame or a
 * piece of the page background, then the menu.
 */
#include "popup_window.h"

#include "screenwrapper.h"
#include "skin.h"
#include "text_menu.h"
#include "zorvik_event.h"

PopUpWindow::PopUpWindow(int titleId, TextMenu* menu, const char* frameImage)
    : FloatWindow(titleId), mMenu(menu), mFrameBG(frameImage ? loadFloatPicture(frameImage) : nullptr) {
    if (mMenu) {
        mMenu->mTextColor = gMenuColorTxt;
        mMenu->mSelTextColor = gMenuColorTxtSel;
    }
}

PopUpWindow::~PopUpWindow() {
    delete mMenu;
    delete mFrameBG;
}

int PopUpWindow::eventHandling() { return mMenu ? mMenu->eventHandling() : EVENT_CLOSE_WINDOW; }

void PopUpWindow::draw() {
    drawBackdrop(true);
    // Without a menu the frame is skipped too, and eventHandling closes the window at once.
    if (!mMenu) return;
    if (mFrameBG) {
        const SDL_Point p = centredOnScreen(mFrameBG->getWidth(), mFrameBG->getHeight());
        drawPictureAt(mFrameBG, p.x, p.y);
    } else if (background) {
        // Without a frame: the page background under the menu's own rectangle.
        SDL_Rect src = {0, 0, mMenu->mRect.w, mMenu->mRect.h};
        background->render(&src, &mMenu->mRect, false, nullptr);
    }
    mMenu->draw();
}
