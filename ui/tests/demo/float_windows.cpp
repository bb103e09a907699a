// Float windows over a page: the pop-up menu (a frame and the toolkit's
// text list in it) and the confirmation dialog with its two buttons.
#include "langutil.h"
#include "screen_parts.h"
#include "skin.h"
#include "text_draw.h"
#include "theme_pages.h"

#include <string>
#include <vector>

namespace screens {

namespace {

// The toolkit's pop-up list: 604 wide at x 338, rows of 60, the row
// picture 10 pixels in from the list's left (its default offset), labels
// from 30 pixels in.
constexpr int kListX = 338, kListW = 604, kRowH = 60, kRowPictureX = 10, kLabelX = 30;

// "skin/bg-menu-02.png" frames one row, "bg-menu-09.png" eight.
std::string frameFor(int rows) {
    const int number = rows + 1;
    return std::string("bg-menu-0") + std::to_string(number);
}

void drawCentred(const std::string& name) {
    drawPicture(name, (1280 - pictureWidth(name)) / 2, (720 - pictureHeight(name)) / 2);
}

}  // namespace

void drawPopUp(void (*backdrop)(), const std::vector<std::string>& rows, int y, int focus) {
    backdrop();
    drawFloatMask();
    const int shown = static_cast<int>(rows.size()) > 8 ? 8 : static_cast<int>(rows.size());
    drawCentred(frameFor(shown));
    const int textH = TTF_FontHeight(gListFontTxt);
    for (int i = 0; i < shown; ++i) {
        const int rowY = y + kRowH * i;
        if (i == focus) drawPictureInRow("bg-menu-item", kListX + kRowPictureX, rowY, kRowH);
        drawText(gListFontTxt, {kListX + kLabelX, rowY + (kRowH - textH) / 2 - 2, kListW - 2 * kLabelX, kRowH}, rows[i],
                 gMenuColorTxt, 0);
    }
}

void drawDialog(int titleId, int textId, bool okFocused) {
    drawSystemPage(4);
    drawFloatMask();
    const int w = pictureWidth("pop-bg"), h = pictureHeight("pop-bg");
    const int x0 = (1280 - w) / 2, y0 = (720 - h) / 2;
    drawPicture("pop-bg", x0, y0);
    drawText(gPopupFontTitle, {x0, y0 + 80, w, 43}, getLangStr(titleId), gPopupColorTitle, 1);
    SDL_Rect question = {x0, y0 + 186, w, 100};
    SDL_Color colour = gPopupColorTxt;
    DrawStringLines(gPopupFontTxt, question, getLangStr(textId), colour, 1);
    const int buttonW = pictureWidth("btn-bg-f"), buttonH = pictureHeight("btn-bg-f");
    const int cancelX = x0 + 100, okX = x0 + 100 + buttonW + 100, buttonY = y0 + 390;
    drawPicture(okFocused ? "btn-bg-n" : "btn-bg-f", cancelX, buttonY);
    drawPicture(okFocused ? "btn-bg-f" : "btn-bg-n", okX, buttonY);
    drawText(gPopupFontBtn, {cancelX, buttonY, buttonW, buttonH}, getLangStr(STRING_CANCEL), gPopupColorBtn, 1);
    drawText(gPopupFontBtn, {okX, buttonY, buttonW, buttonH}, getLangStr(STRING_OK), gPopupColorBtn, 1);
}

}  // namespace screens
