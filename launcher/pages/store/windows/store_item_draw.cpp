// The package page's two screens. The first: the icon, label and package
// name, the buttons of the package's state beside its size, or the
// progress bar while it downloads. The second: the description.
#include "langutil.h"
#include "page_frame.h"
#include "screenwrapper.h"
#include "skin.h"
#include "status_bar.h"
#include "store_item_window.h"
#include "text_draw.h"
#include "text_ids.h"
#include "text_menu_drawer.h"

#include <cstdio>

namespace {

// Under the navigation bar, on the theme's 240 x 64 buttons.
const int kLeft = 60;
const int kIconTop = 110;
const int kTextLeft = 170;
const int kButtonTop = 240;
// The theme's 64 high button plus a gap of 20: the second button starts at 240 + 84 = 324.
const int kButtonStep = 84;
// The bar takes the place of the second button, which is not drawn during a download.
const int kBarTop = 340;
const int kDescTop = 110;
const int kDescLine = 40;

}  // namespace

// Without a picture the label is still centred in a 240 x 64 box, so a theme that lacks the button
// images keeps its layout.
void StoreItemDetailWindow::drawButton(int y, bool focused, int textId) {
    ZorvikSurface* picture = focused ? mBtnFocus : mBtnNormal;
    const int w = picture ? picture->getWidth() : 240;
    const int h = picture ? picture->getHeight() : 64;
    drawPictureAt(picture, kLeft, y);
    DrawString(gListFontTxt, SDL_Rect{kLeft, y, w, h}, getLangStr(textId), gListColorTxt, ALIGN_CENTER, true);
}

void StoreItemDetailWindow::drawSize(int y) {
    char size[32];
    // The record's size is in bytes: 1572864 / 1048576.0 gives "1.50 MB".
    snprintf(size, sizeof size, "%.2f MB", mItem->size / 1048576.0);
    // The text starts 40 right of the button: with a 240 wide button x is 60 + 240 + 40 = 340.
    const int x = kLeft + (mBtnFocus ? mBtnFocus->getWidth() : 240) + 40;
    DrawString(gListFontSubtxt, SDL_Rect{x, y, 400, mBtnFocus ? mBtnFocus->getHeight() : 64}, size, gListColorSubtxt,
               ALIGN_LEFT_MIDDLE, false);
}

// Needs mTicket set; drawFirstScreen checks it before the call.
void StoreItemDetailWindow::drawProgress() {
    // One locked copy serves the whole drawing, so the bar and the numbers come from the same
    // report.
    const WGET_MSG progress = storeTicketProgress(*mTicket);
    drawButton(kButtonTop, true, STRING_CANCEL);
    if (mProgressBg) drawPictureAt(mProgressBg, kLeft, kBarTop);
    const int barW = mProgressBg ? mProgressBg->getWidth() : 1000;
    const int barH = mProgressBg ? mProgressBg->getHeight() : 12;
    if (mProgressFull) {
        // Clamped so that the part cut from the full picture is never wider than the picture or
        // negative.
        const int percent = progress.percent < 0 ? 0 : (progress.percent > 100 ? 100 : progress.percent);
        // The fill is the left part of the full picture, not a scaled one: 1000 wide at 37 percent
        // gives 370.
        SDL_Rect part = {0, 0, mProgressFull->getWidth() * percent / 100, mProgressFull->getHeight()};
        // Centred vertically on the background: a 20 high bar and a 12 high fill give an offset of
        // 4.
        SDL_Rect to = {kLeft, kBarTop + (barH - part.h) / 2, part.w, part.h};
        if (part.w > 0) mProgressFull->render(&part, &to, false, nullptr);
    }
    char text[64];
    // The two counts differ in unit: doneKB is divided by 1024 and the byte count length by
    // 1048576. A log without a length shows 0.00 MB as the total.
    snprintf(text, sizeof text, "%.2f MB/%.2f MB", progress.doneKB / 1024.0, progress.length / 1048576.0);
    DrawString(gListFontSubtxt, SDL_Rect{kLeft, kBarTop + barH + 8, barW, 40}, text, gListColorSubtxt, ALIGN_CENTER,
               false);
}

void StoreItemDetailWindow::drawFirstScreen() {
    drawPictureAt(mIcon, kLeft, kIconTop);
    // An empty page has no record, and all that follows reads mItem, drawSize included.
    if (!mItem) return;
    DrawString(gListFontTxt, SDL_Rect{kTextLeft, kIconTop, 1000, 40}, mItem->label, gListColorTxt, ALIGN_LEFT_MIDDLE,
               false);
    DrawString(gListFontSubtxt, SDL_Rect{kTextLeft, kIconTop + 40, 1000, 40}, mItem->package, gListColorSubtxt,
               ALIGN_LEFT_MIDDLE, false);
    if (mDownloading && mTicket) {
        drawProgress();
    } else if (mInstalled) {
        drawButton(kButtonTop, mFocus == 0, STRING_HINT_OPEN);
        drawButton(kButtonTop + kButtonStep, mFocus == 1, STRING_UNINSTALL);
        drawSize(kButtonTop);
    } else {
        // Install is the sole button here, so it is drawn focused whatever mFocus holds.
        drawButton(kButtonTop, true, STRING_INSTALL);
        drawSize(kButtonTop);
    }
}

void StoreItemDetailWindow::draw() {
    draw_back(getLangStr(mTitleStrIdx), mType, "", "", "");
    if (mPage == 1) {
        for (size_t i = 0; i < mDescLines.size(); ++i)
            DrawString(gListFontTxt, SDL_Rect{kLeft, kDescTop + kDescLine * static_cast<int>(i), 1160, kDescLine},
                       mDescLines[i].c_str(), gListColorTxt, ALIGN_LEFT_MIDDLE, false);
    } else {
        drawFirstScreen();
    }
    // The screen counter: the current screen of how many, as a list counts.
    draw_position_counter(mPage + 1, mDescLines.empty() ? 1 : 2);
}
