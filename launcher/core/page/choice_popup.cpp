/*
 * Builds pop-ups of choices in three steps: an empty list, then its rows, then the sizing and
 * opening, which hands the list to a window on top of the stack.
 */
#include "choice_popup.h"

#include "list_rows.h"
#include "popup_window.h"
#include "text_menu.h"
#include "zorvik_window.h"

#include <SDL2/SDL.h>

#include <cstdio>

namespace {
const int kChoiceRowHeight = 60;
}  // namespace

TextMenu* newChoiceMenu() { return new TextMenu("skin/bg-menu-item.png", nullptr, 6, 0); }

void addChoice(TextMenu* menu, int textId, Action* action, bool owned) {
    auto* row = new TextMenuItem(nullptr, action, owned);
    row->labelidx = textId;
    menu->mItemList.push_back(row);
}

void pushChoicePopup(int titleId, TextMenu* menu, int boxRows, bool centred) {
    // Three rows give a height of 180, a top edge at (720 - 180) / 2 = 270 and the frame
    // bg-menu-04.png.
    const int height = boxRows * kChoiceRowHeight;
    SDL_Rect box = {338, (720 - height) / 2, 604, height};
    menu->updateRectAndNum(box, boxRows);
    menu->setDrawNum(false);
    menu->setDrawThumb(false);
    menu->setDrawStatNum(false);
    if (centred) menu->setDrawTextInCenter(true);
    char frame[32];
    snprintf(frame, sizeof frame, "skin/bg-menu-%02d.png", boxRows + 1);
    pushWindow(new PopUpWindow(titleId, menu, frame));
}
