// Float windows over a page, the toolkit's own: a pop-up menu (its text
// list in a frame of its rows' count) and the confirmation dialog, each
// made over the page just drawn and drawn once.
#include "langutil.h"
#include "list_rows.h"
#include "popup_window.h"
#include "screen_parts.h"
#include "text_menu.h"
#include "theme_pages.h"
#include "zorvik_dialog.h"

#include <string>
#include <vector>

namespace screens {

namespace {

// The toolkit's pop-up lists: 604 wide at x 338, rows of 60.
constexpr int kListX = 338, kListW = 604, kRowH = 60, kMostRows = 8;

// "skin/bg-menu-02.png" frames one row, "bg-menu-09.png" eight.
std::string frameFor(int rows) { return "skin/bg-menu-0" + std::to_string(rows + 1) + ".png"; }

}  // namespace

void drawPopUp(void (*backdrop)(), const std::vector<std::string>& rows, int y, int focus) {
    backdrop();
    const int shown = static_cast<int>(rows.size()) > kMostRows ? kMostRows : static_cast<int>(rows.size());
    auto* menu = new TextMenu("skin/bg-menu-item.png", nullptr, shown, 0);
    SDL_Rect rect = {kListX, y, kListW, shown * kRowH};
    menu->updateRectAndNum(rect, shown);
    menu->setDrawNum(false);
    menu->setDrawStatNum(false);
    for (const std::string& row : rows) menu->mItemList.push_back(new TextMenuItem(row.c_str(), nullptr, false));
    menu->mCurrentPos = focus;
    PopUpWindow popUp(-1, menu, frameFor(shown).c_str());
    popUp.init();  // the page just drawn, as its frozen picture
    popUp.draw();
}

void drawDialog(int titleId, int textId, bool okFocused) {
    drawSystemPage(4);
    DialogWindow dialog(titleId, textId, true, nullptr, nullptr);
    dialog.init();
    dialog.mSelect = okFocused ? 1 : 0;
    dialog.draw();
}

}  // namespace screens
