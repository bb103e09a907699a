// The pop-ups of choices that pages and the tabbed window open over
// themselves: a text list of 60-pixel rows, 604 wide, in the middle of the
// screen, over the frame picture of its box size. Pop-ups are float
// windows (type -1); their title is a text id.
#pragma once

class Action;
class TextMenu;

// An empty list of choices on "skin/bg-menu-item.png".
TextMenu* newChoiceMenu();
// Appends the row textId; owned says whether the row deletes action.
void addChoice(TextMenu* menu, int textId, Action* action, bool owned);
// Sizes menu to a box of boxRows rows, wraps it in a pop-up over the frame
// "skin/bg-menu-0<boxRows + 1>.png" and opens it on top of the running
// stack. centred sets the tabbed window's look: text centred. Every
// pop-up draws its focused row 10 in from the box, where the theme's row
// picture sits inside the frame with the same margin on both sides.
void pushChoicePopup(int titleId, TextMenu* menu, int boxRows, bool centred);
