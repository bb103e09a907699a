// Drawing the tabbed window: the page background of the focused record
// (once the focus has rested), the tab bar with its mark, the list.
#include "catalogue_lists.h"
#include "langutil.h"
#include "page_frame.h"
#include "screenwrapper.h"
#include "skin.h"
#include "tab_window.h"
#include "text_draw.h"
#include "text_ids.h"
#include "zorvik_listmenu.h"
#include "zorvik_logger.h"

namespace {

// The focus must rest this long before the page takes a new background.
const uint64_t kSettleMs = 500;

// Goes from a menu position through recIdx to the record. Both steps are checked, so an empty tab
// or a list that has become shorter gives null.
template <typename Record>
const Record* recordAt(const std::vector<Record>& records, const std::vector<int>& recIdx, int pos) {
    if (pos < 0 || pos >= static_cast<int>(recIdx.size())) return nullptr;
    const int index = recIdx[pos];
    return index >= 0 && index < static_cast<int>(records.size()) ? &records[index] : nullptr;
}

int widthOf(ZorvikSurface* picture) { return picture ? picture->getWidth() : 0; }

}  // namespace

// Runs on each draw and delays the change of background. Each new background restarts the clock,
// so moving quickly over several records keeps the old picture until the focus has stayed for more
// than kSettleMs.
void TabMenuWindow::settleBackground() {
    // These stay empty for tabs without catalogue records, so resting on such a tab ends in an
    // empty background, colour and effect.
    std::string bg, color, effect;
    TabItem* tab = currentTab();
    if (tab && tab->tabmenu) {
        const int pos = tab->tabmenu->mCurrentPos;
        const EmuItem* emu = nullptr;
        const AppItem* app = nullptr;
        if (tab->tabid == STRING_GAME) emu = recordAt(gEmuList, mGameRecIdx, pos);
        if (tab->tabid == STRING_BEST) emu = recordAt(gBestEmuList, mBestRecIdx, pos);
        if (tab->tabid == STRING_APP) app = recordAt(gAppList, mAppRecIdx, pos);
        if (tab->tabid == STRING_PORTS) app = recordAt(gPortList, mPortRecIdx, pos);
        if (emu) bg = emu->background, color = emu->themecolor, effect = emu->effectsh;
        if (app) bg = app->background, color = app->themecolor, effect = app->effectsh;
    }
    const uint64_t now = systemms();
    // Only the background is compared. Moving between records that share one does not restart the
    // wait, and their colour and effect follow at the next draw once the time is over.
    if (bg != mSeenBackground) {
        mSeenBackground = bg;
        mSeenTime = now;
    } else if (now - mSeenTime > kSettleMs) {
        mShownBackground = bg;
        mShownThemeColor = color;
        mShownEffect = effect;
    }
}

// Draws up to three titles from mTabStartIdx on, each placed by the measured width of the one
// before, and then the mark around the selected one.
void TabMenuWindow::drawTabBar() {
    if (mSkin[TAB_TIPS_L]) drawPictureAt(mSkin[TAB_TIPS_L], 278, 21);
    int x = 308 + widthOf(mSkin[TAB_TIPS_L]);
    int currentX = 0, currentW = 0;
    for (int i = 0; i < 3; ++i) {
        const int index = mTabStartIdx + i;
        if (index >= static_cast<int>(mTabList.size())) break;
        const bool current = index == mTabIdx;
        const char* title = getLangStr(mTabList[index].tabid);
        const int w = DrawString(gNavFont, SDL_Rect{x, 15, 400, 39}, title, current ? gNavColorTxtSel : gNavColorTxt,
                                 ALIGN_LEFT_MIDDLE, false);
        if (current) currentX = x, currentW = w;
        if (i < 2) {
            // With no left picture, a first title 100 wide starts at 308 and the next at 308 + 100
            // + 48 = 456.
            x += w + 48;
        } else if (mSkin[TAB_TIPS_R]) {
            // Reached only after a third title, so a bar with fewer tabs has no right picture.
            drawPictureAt(mSkin[TAB_TIPS_R], x + w + 38, 21);
        }
    }
    // The width stays 0 when the selected tab is not among the titles drawn or its title is empty.
    if (currentW <= 0) return;
    // The mark: left piece, as many middle pieces as the title needs, right piece.
    const bool light = mContentFocused;
    ZorvikSurface* left = mSkin[light ? TAB_LIGHT_LEFT : TAB_SEL_LEFT];
    ZorvikSurface* mid = mSkin[light ? TAB_LIGHT_MID : TAB_SEL_MID];
    ZorvikSurface* right = mSkin[light ? TAB_LIGHT_RIGHT : TAB_SEL_RIGHT];
    const int y = light ? 45 : 0;
    int markX = currentX - (light ? 15 : 17);
    if (left) {
        drawPictureAt(left, markX, y);
        markX += left->getWidth();
    }
    if (mid && right) {
        // Adding one middle width before dividing makes the pieces cover the remainder. With
        // content focused, a title of 100, end pieces of 20 and a middle of 10, it is (126 - 20 -
        // 20 + 10) / 10 = 9 pieces, 90 wide for a gap of 86. A very short title gives zero or
        // less, and the loop draws none.
        const int n =
            (currentW + (light ? 26 : 36) - widthOf(left) - right->getWidth() + mid->getWidth()) / mid->getWidth();
        for (int i = 0; i < n; ++i, markX += mid->getWidth()) drawPictureAt(mid, markX, y);
    }
    if (right) drawPictureAt(right, markX, y);
}

void TabMenuWindow::draw() {
    // Comes first so that draw_back gets the values of this frame.
    settleBackground();
    draw_back("ZORVIK", MENU_TABS, mShownBackground, mShownThemeColor, mShownEffect);
    drawTabBar();
    TabItem* tab = currentTab();
    if (tab && tab->tabmenu) {
        tab->tabmenu->draw();
    } else {
        DrawString(gListFontTxt, SDL_Rect{0, 0, 1280, 720}, getLangStr(STRING_NONE), gListColorTxt, ALIGN_CENTER,
                   false);
    }
}
