// Drawing the three layouts of an icon menu. Missing pictures are skipped
// wherever they would be drawn.
#include "icon_menu.h"

#include "langutil.h"
#include "screenwrapper.h"
#include "skin.h"
#include "text_draw.h"
#include "text_ids.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Each pitch is the cell size plus a gap of 20: 295 + 20 = 315 and 270 + 20 = 290. Four columns
// end at 20 + 3 * 315 + 295 = 1260, and two rows at 90 + 290 + 270 = 650, above the page indicator
// at 671.
constexpr int kCellLeft = 20;
constexpr int kCellTop = 90;
constexpr int kCellPitchX = 315;
constexpr int kCellPitchY = 290;
constexpr int kCellWidth = 295;
constexpr int kCellHeight = 270;

bool hasLineBreak(const std::string& text) { return text.find('\n') != std::string::npos; }

void drawCentred(TTF_Font* font, const SDL_Rect& rect, const std::string& text, SDL_Color color) {
    DrawString(font, rect, text.c_str(), color, ALIGN_CENTER, false);
}

// The picture stretched over rect.
void drawStretched(ZorvikSurface* picture, SDL_Rect rect) {
    // rect is a copy, so render() gets an address of its own while the callers pass one const card
    // for both icon and frame.
    if (picture) picture->render(nullptr, &rect, false, nullptr);
}

// The line spacing of a strip card's label of several lines over a count,
// and the label's height: the focus slot's lines as tight as a grid's
// selected label, so the two lines and the count fit on the card.
int stripLabelSpacing(bool focus) { return focus ? -6 : -2; }
// Each line counts with its spacing, the last one too. With a font height of 30, two lines take 2
// * (30 - 6) = 48 in the focus slot and 2 * (30 - 2) = 56 elsewhere; without a font the height is
// 0.
int stripLabelHeight(const std::string& label, bool focus) {
    const int lines = 1 + static_cast<int>(std::count(label.begin(), label.end(), '\n'));
    TTF_Font* font = focus ? gListFontTxtSel : gListFontTxt;
    return font ? lines * (TTF_FontHeight(font) + stripLabelSpacing(focus)) : 0;
}

void drawCellTexts(const std::string& label, const std::string& sub, SDL_Rect rect, bool selected) {
    SDL_Color color = gListColorTxt;
    if (hasLineBreak(label)) {
        // The shift also carries the sub label, which is placed from rect.y: for a selected cell
        // with rect.y 280 it lands at 260 + 35 = 295 instead of 315.
        rect.y -= 20;
        DrawStringLinesSpacing(gListFontTxtSel, rect, label.c_str(), selected ? -6 : -8, color);
    } else {
        drawCentred(selected ? gListFontTxtSel : gListFontTxt, rect, label, color);
    }
    if (sub.empty()) return;
    SDL_Rect below = {rect.x, rect.y + (selected ? 35 : 30), rect.w, 30};
    drawCentred(selected ? gListFontSubtxtSel : gListFontSubtxt, below, sub, gListColorSubtxt);
}

}  // namespace

// The empty case comes first because the grid's indicator would otherwise read "1/0". The row test
// precedes the column test, so a grid of three columns is not taken for the strip of three cards.
void IconMenu::draw() {
    if (getListNum() == 0) {
        drawEmpty();
    } else if (mRows != 1) {
        drawGrid();
    } else if (mCols == 3) {
        drawStrip3();
    } else {
        draw1xN();
    }
}

void IconMenu::drawEmpty() { drawCentred(gListFontTxt, {0, 0, 1280, 720}, getLangStr(STRING_NONE), gListColorTxt); }

void IconMenu::drawGrid() {
    // Must run before the loop: it moves the page to the selection and cuts mPageEndPos to the
    // last item.
    placeGridPage();
    for (int index = mPageStartPos; index <= mPageEndPos; ++index) {
        IconMenuItem* item = itemAt(index);
        if (!item) continue;
        // With 4 columns and a page starting at 8, index 13 is the sixth cell: column 5 % 4 = 1,
        // row 5 / 4 = 1, so x = 335 and y = 380.
        const int column = (index - mPageStartPos) % mCols;
        const int row = (index - mPageStartPos) / mCols;
        const int x = kCellLeft + kCellPitchX * column;
        const int y = kCellTop + kCellPitchY * row;
        // While the menu has no focus the current item is drawn like its neighbours, though
        // mCurrentPos keeps its place.
        const bool selected = index == mCurrentPos && mFocused;
        ZorvikSurface* frame = selected ? item->mFocusBG : item->mBG;
        ZorvikSurface* icon = selected ? item->focusIcon() : item->icon();
        if (frame) {
            // A frame larger than the cell gives a negative offset and hangs over evenly: at a
            // width of 315 it starts (295 - 315) / 2 = 10 pixels left of the cell.
            drawPictureAt(frame, x + (kCellWidth - frame->getWidth()) / 2, y + (kCellHeight - frame->getHeight()) / 2);
        }
        if (icon) {
            // An icon taller than the cell starts at the cell's top, so that it does not reach
            // into the row above; one 200 high sits 35 down. A positive mIconYOffset overrides
            // both.
            int iconY = icon->getHeight() <= kCellHeight ? y + (kCellHeight - icon->getHeight()) / 2 : y;
            if (mIconYOffset > 0) iconY = y + mIconYOffset;
            drawPictureAt(icon, x + (kCellWidth - icon->getWidth()) / 2, iconY);
        }
        const std::string sub = item->subLabelText();
        // Without an icon the label moves up into the cell.
        SDL_Rect label = {x, (icon ? 280 : 115) + kCellPitchY * row, kCellWidth, 30};
        // The label drops into the room of the absent sub label, from 280 to 300 in the top row,
        // unless the icons have a fixed offset.
        if (sub.empty() && mIconYOffset <= 0) label.y += 20;
        drawCellTexts(item->labelText(), sub, label, selected);
        if (mEditor) {
            // Drawn last, over frame and icon, 17 pixels in from the cell's top left corner (20 +
            // 17 and 90 + 17).
            drawPictureAt(mEditor->isItemChecked(item) ? mCheckedIcon.get() : mUncheckedIcon.get(),
                          37 + kCellPitchX * column, 107 + kCellPitchY * row);
        }
    }
    drawPageIndicator();
}

// "page/pages", ending at x 1256.
void IconMenu::drawPageIndicator() {
    const int page = mRows * mCols;
    const int n = getListNum();
    char pages[16];
    char current[16];
    // Rounds up, so a part-filled last page counts: 17 items on pages of 8 give (17 + 7) / 8 = 3,
    // and selection 9 gives 9 / 8 + 1 = 2, shown as "2/3".
    snprintf(pages, sizeof(pages), "%d", (n + page - 1) / page);
    snprintf(current, sizeof(current), "%d/", mCurrentPos / page + 1);
    const int height = gStatFont ? TTF_FontHeight(gStatFont) : 0;
    // The total is drawn first because its returned width tells how far left the current page's
    // text has to end.
    const int width = DrawString(gStatFont, {640, 671, 616, height}, pages, gStatColorTxt, ALIGN_TOP_RIGHT, false);
    DrawString(gStatFont, {640 - width, 671, 616, height}, current, gStatColorTxt, ALIGN_TOP_RIGHT, false);
}

void IconMenu::drawStrip3() {
    const IconStripLayout layout = placeStrip();
    // The big card overlaps its neighbours: it goes last, over them.
    for (int pass = 0; pass < 2; ++pass) {
        for (const IconStripSlot& slot : layout.slots) {
            IconMenuItem* item = itemAt(slot.item);
            // With the middle card selected the cards span 40 to 440, 390 to 890 and 840 to 1240,
            // so the big one covers 50 pixels of each neighbour.
            if (!item || slot.focus != (pass == 1)) continue;
            if (slot.focus) {
                const SDL_Rect card = {slot.x, 110, 500, 500};
                drawStretched(item->focusIcon(), card);
                drawStretched(mFocused ? item->mFocusBG : item->mFocusBGInactive, card);
                drawCentred(gListFontSubtxt, {slot.x, 620, 500, 30}, item->mLabel, gListColorTxt);
            } else {
                // Both card sizes are centred on y 360 (110 + 250 and 160 + 200), and each label
                // starts 10 below its card.
                const SDL_Rect card = {slot.x, 160, 400, 400};
                drawStretched(item->icon(), card);
                drawStretched(item->mBG, card);
                drawCentred(gListFontSubtxt, {slot.x, 570, 400, 30}, item->mLabel, gListColorSubtxt);
            }
        }
    }
}

void IconMenu::draw1xN() {
    const IconStripLayout layout = placeStrip();
    for (const IconStripSlot& slot : layout.slots) {
        IconMenuItem* item = itemAt(slot.item);
        if (!item) continue;
        const int top = slot.focus ? 240 : 275;
        ZorvikSurface* frame = slot.focus ? (mFocused ? item->mFocusBG : item->mFocusBGInactive) : item->mBG;
        ZorvikSurface* icon = slot.focus ? item->focusIcon() : item->icon();
        drawPictureAt(frame, slot.x, top);
        if (icon) {
            // The frame decides the card's size, so icons of differing sizes fill equal cards;
            // without a frame the icon keeps its own size and is never scaled.
            const int width = frame ? frame->getWidth() : icon->getWidth();
            const int height = frame ? frame->getHeight() : icon->getHeight();
            bool ownSize = width == icon->getWidth() && height == icon->getHeight();
            drawPictureAt(ownSize ? icon : scaledIcon(item, icon, width, height), slot.x, top);
        }
        drawSlideCardTexts(item, slot.x, slot.focus);
    }
}

void IconMenu::drawSlideCardTexts(IconMenuItem* item, int x, bool focus) {
    const std::string label = item->labelText();
    const std::string sub = item->subLabelText();
    SDL_Color color = gListColorTxt;
    const int top = focus ? 456 : 449;
    const int subTop = top + (focus ? 35 : 30);
    // The text is 20 narrower than the room placeStrip() gives the card, 340 for the focus slot
    // and 270 for the others, which keeps neighbouring labels apart.
    SDL_Rect rect = {x, top, focus ? 320 : 250, 30};
    if (sub.empty()) rect.y += 20;
    if (hasLineBreak(label)) {
        if (sub.empty()) {
            rect.y -= 30;
        } else {
            // Over a count, which keeps its place under a one-line label,
            // the lines end where the count begins.
            rect.y = subTop - stripLabelHeight(label, focus);
        }
        if (focus && sub.empty()) {
            DrawStringLines(gListFontTxtSel, rect, label.c_str(), color, ALIGN_CENTER);
        } else if (focus) {
            // The spacing has to be the one stripLabelHeight() reckoned with, or the lines would
            // not end at the count. With a font height of 30, two lines start at 491 - 48 = 443.
            DrawStringLinesSpacing(gListFontTxtSel, rect, label.c_str(), stripLabelSpacing(true), color);
        } else {
            DrawStringLinesSpacing(gListFontTxt, rect, label.c_str(), stripLabelSpacing(false), color);
        }
    } else {
        drawCentred(focus ? gListFontTxtSel : gListFontTxt, rect, label, color);
    }
    if (!sub.empty()) {
        // Placed from subTop and not from rect.y, which a label of several lines has moved up.
        SDL_Rect below = {rect.x, subTop, rect.w, 30};
        drawCentred(focus ? gListFontSubtxtSel : gListFontSubtxt, below, sub, gListColorSubtxt);
    }
    if (!focus) return;
    // The selected item's title, on one line, above the row.
    std::string title = label;
    const size_t lineBreak = title.find('\n');
    if (lineBreak != std::string::npos) title[lineBreak] = ' ';
    DrawString(gListFontLarge, {40, 100, 1240, 60}, title.c_str(), gListColorTxt, ALIGN_TOP_LEFT, false);
    // The picture is needed for the text too: its height sizes the box in which the line is set
    // beside it.
    if (icon_game_type && item->mGetSubLabel && !sub.empty()) {
        drawPictureAt(icon_game_type, 40, 179);
        DrawString(gListFontSubtxt, {95, 179, 1145, icon_game_type->getHeight()}, sub.c_str(), gListColorTxt,
                   ALIGN_LEFT_MIDDLE, false);
    }
}

// The cache releases the scaled picture, so the caller draws it and must not free it. A failed
// scaling is not stored and is tried again at the next draw.
ZorvikSurface* IconMenu::scaledIcon(IconMenuItem* item, ZorvikSurface* icon, int width, int height) {
    // The source picture is part of the key: two items of one label never
    // share a picture.
    char size[64];
    snprintf(size, sizeof(size), "_%dx%d@%p", width, height, static_cast<void*>(icon));
    const std::string key = item->labelText() + size;
    if (void* hit = mIconCache.get(key)) return static_cast<ZorvikSurface*>(hit);
    ZorvikSurface* scaled = ScaledZorvikSurface(icon, width, height);
    if (scaled) mIconCache.put(key, scaled);
    return scaled;
}
