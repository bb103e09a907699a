/*
 * Lays out and paints one page of rows, and runs the selected row's action. draw() lets
 * placePage() settle the selection and page bounds, then drawRow() paints each row from the
 * background up to the star, and the big picture and counter follow. rowWidth() is shared by the
 * backgrounds, text and star, so they shrink together when the big picture is on. Rows arrive as
 * untyped pointers and may be null, which select() and drawRow() each test for. After a theme
 * change, refresh() has to run before the list backgrounds and star follow it.
 */
#include "text_menu_drawer.h"

#include "langutil.h"
#include "list_rows.h"
#include "screenwrapper.h"
#include "skin.h"
#include "text_draw.h"
#include "theme_path.h"
#include "zorvik_action.h"
#include "zorvik_logger.h"

#include <algorithm>
#include <cstdio>

namespace {

const char kStar[] = "skin/icon-star.png";
const char kThemeSelBg[] = "skin/list-item-1line-sort-bg-f.png";
const char kThemeNormalBg[] = "skin/list-item-1line-sort-bg-n.png";
const SDL_Rect kListArea = {0, 80, 1280, 580};

int actionResult(int result) { return result < 0 ? -1 : result; }

// How much of a row picture's right end a narrower row keeps: its rounded
// corners and edge.
const int kRowPictureEnd = 16;
// Between the rows' right end and the big picture.
const int kBigPictureGap = 10;

// A row picture wider than the row is cut in the middle, not at its end,
// so a focus frame stays closed.
void drawRowPicture(ZorvikSurface* picture, int x, int y, int width, int height) {
    // rowWidth() can go below zero when the list starts far to the right beside the big picture.
    if (width <= 0) return;
    if (picture->getWidth() <= width) {
        SDL_Rect src = {0, 0, picture->getWidth(), height};
        SDL_Rect dst = {x, y, src.w, height};
        picture->render(&src, &dst, false, nullptr);
        return;
    }
    // A 1260 wide picture in an 848 wide row gives its first 832 columns, then its last 16. Half
    // the width is the limit, so in a very narrow row the two pieces still do not overlap.
    const int end = std::min(kRowPictureEnd, width / 2);
    SDL_Rect left = {0, 0, width - end, height};
    SDL_Rect leftTo = {x, y, left.w, height};
    picture->render(&left, &leftTo, false, nullptr);
    SDL_Rect right = {picture->getWidth() - end, 0, end, height};
    SDL_Rect rightTo = {x + width - end, y, end, height};
    picture->render(&right, &rightTo, false, nullptr);
}

}  // namespace

int listRowHeight(int height, int spacing, int num) {
    if (num <= 0) return 0;
    // Only the gaps between rows count: 8 rows spaced 5 apart in 580 leave 545, so each is 68 high
    // and the odd pixel stays unused at the bottom.
    const int usable = spacing != 0 ? height - spacing * (num - 1) : height;
    return usable > 0 ? usable / num : 0;
}

// The row height is taken from kListArea because mRect is set only in the body; updateRectAndNum()
// recomputes it for another area.
TextMenuDrawer::TextMenuDrawer(const char* selBg, const char* normalBg, int itemNumPerPage, int ySpaceInList)
    : mSelBG(selBg),
      mNormalBG(normalBg),
      mStar(kStar),
      mItemHeight(listRowHeight(kListArea.h, ySpaceInList, itemNumPerPage)),
      mYSpaceInList(ySpaceInList),
      mTextColor(gListColorTxt),
      mSelTextColor(gListColorTxt),
      mItemNumPerPage(itemNumPerPage),
      mThemePath(gThemePath ? gThemePath : ""),
      mIconCache(release_surface, 100),
      mIconCacheBig(release_surface, 100) {
    mRect = kListArea;
    tprintf("mItemHeight = %d, mYSpaceInList = %d\n", mItemHeight, mYSpaceInList);
}

TextMenuDrawer::~TextMenuDrawer() = default;

void TextMenuDrawer::updateRectAndNum(SDL_Rect& rect, int num) {
    mRect = rect;
    mItemNumPerPage = num;
    mItemHeight = listRowHeight(rect.h, mYSpaceInList, num);
}

std::string TextMenuDrawer::getThemePath(TextMenuItemProvider* row, int index) {
    // Only a null falls through to the row; an empty string from the list is returned as it is and
    // means no picture.
    if (const char* path = getImgByIndex(index)) return path;
    return row ? row->getThemePath() : "";
}

int TextMenuDrawer::select() {
    auto* row = static_cast<TextMenuItemProvider*>(getItemByIndex(mCurrentPos));
    if (!row) return -1;
    Action* action = row->getAction();
    if (!action) return -1;
    tprintf("%s dowork %p\n", row->getLabel().c_str(), static_cast<void*>(row));
    // Nothing here reads row once dowork has returned, so keep any use of it before this call: the
    // action may have removed the row.
    return actionResult(action->dowork(row));
}

int TextMenuDrawer::xselect() {
    tprintf("TextMenuDrawer::xselect\n");
    auto* row = static_cast<TextMenuItemProvider*>(getItemByIndex(mCurrentPos));
    if (!row) return -1;
    Action* action = row->getAction();
    if (!action) return -1;
    return actionResult(action->dowork2(row));
}

void TextMenuDrawer::refresh() {
    const std::string current = gThemePath ? gThemePath : "";
    if (mThemePath == current) return;
    // A new theme has only its own list backgrounds to offer.
    if (mSelBG.get()) mSelBG.rename(kThemeSelBg);
    // A list built without a background keeps none, whatever the theme.
    if (mNormalBG.get()) mNormalBG.rename(kThemeNormalBg);
    mStar.rename(kStar);
    mThemePath = current;
}

int TextMenuDrawer::rowWidth() const {
    if (!mDrawStatThumb) return mRect.w;
    // With the list at x 0 and an offset of 10 this gives 848, so a row ends at 858, just short of
    // the picture's gap.
    return std::min(mRect.w, kBigPictureBox.x - kBigPictureGap - mXOffset - mRect.x);
}

// Needs n of at least 1, which draw() ensures; with 0 the selection would become -1.
void TextMenuDrawer::placePage(int n) {
    // Rows removed since the last draw leave the selection past the end.
    mCurrentPos = std::min(std::max(mCurrentPos, 0), n - 1);
    const int cur = mCurrentPos;
    const int per = mItemNumPerPage;
    // Both bounds at zero mean a page not yet placed.
    if (mPageStartPos == 0 && mPageEndPos == 0) mPageEndPos = per - 1;
    if (cur < mPageStartPos) {
        mPageStartPos = cur;
        mPageEndPos = cur + per - 1;
    }
    // The page moves just far enough to show the selection: with 8 rows on page 0 to 7, selecting
    // 8 gives 1 to 8.
    if (cur > mPageEndPos) {
        mPageEndPos = cur;
        mPageStartPos = cur - per + 1;
    }
    // A page end trimmed for a short list can push the start negative once the list grows: end 2,
    // selection 3 and 8 per page give -4.
    if (mPageStartPos < 0) mPageStartPos = 0;
    if (mPageEndPos >= n - 1) mPageEndPos = n - 1;
}

void TextMenuDrawer::draw() {
    const int n = getListNum();
    if (n < 1) {
        const SDL_Rect whole = mEmptyTextInRect ? mRect : SDL_Rect{0, 0, 1280, 720};
        DrawString(gListFontTxt, whole, getLangStr(STRING_NONE), gListColorTxt, ALIGN_CENTER, false);
        return;
    }
    placePage(n);
    for (int i = mPageStartPos; i <= mPageEndPos; ++i) {
        drawRow(i, mRect.y + (mItemHeight + mYSpaceInList) * (i - mPageStartPos));
    }
    if (mDrawStatThumb) drawBigPicture();
    if (mDrawStatListNum) drawCounter(n);
}

void TextMenuDrawer::drawRow(int index, int rowY) {
    auto* row = static_cast<TextMenuItemProvider*>(getItemByIndex(index));
    const int x0 = mRect.x;
    const int W = rowWidth();
    const int H = mItemHeight;
    const bool current = index == mCurrentPos;
    // An unfocused list draws its current row like the others.
    if (ZorvikSurface* bg = current && mFocused ? mSelBG.get() : mNormalBG.get()) {
        // At its own size, clipped to the row, centred when lower than it.
        const int y = bg->getHeight() < H ? rowY + (H - bg->getHeight()) / 2 : rowY;
        drawRowPicture(bg, x0 + mXOffset, y, W, std::min(H, bg->getHeight()));
    }
    SDL_Rect text = {x0 + 30, 0, W - 60, H};
    if (mDrawListNum) {
        char number[16];
        snprintf(number, sizeof(number), "%04d", std::min(index + 1, 9999));
        DrawString(gListFontSubtxt, SDL_Rect{x0 + 28, rowY + 5, 60, H - 5}, number, gListColorSeq, ALIGN_CENTER, false);
        text.x = x0 + 95;
        text.w = W - 120;
    } else if (mDrawItemThumb) {
        // Comes before the null test below, as getThemePath() copes with a null row; one still
        // loading gets the list's picture or the default.
        ZorvikSurface* picture = rowPicture(row, index);
        drawPictureAt(picture, text.x, rowY + (H - picture->getHeight()) / 2);
        text.x += 110;
        text.w -= 90;
    }
    // Centred text keeps the full row height for ALIGN_CENTER to work in; otherwise the top is
    // computed from the font height.
    text.y = mDrawTextInCenter ? rowY : rowY + (H - TTF_FontHeight(gListFontTxt)) / 2 - 2;
    if (!row) {
        DrawString(gListFontTxt, text, getLangStr(STRING_LOADING), mTextColor, ALIGN_TOP_LEFT, false);
        return;
    }
    drawLabel(row, text, rowY, labelColor(index));
    drawStar(row, current, rowY);
}

void TextMenuDrawer::drawStar(TextMenuItemProvider* row, bool current, int rowY) {
    if (!row->isFavourite()) return;
    // The current row's star sits against the selected background even
    // while the list is not focused.
    ZorvikSurface* star = mStar.get();
    ZorvikSurface* against = current ? mSelBG.get() : mNormalBG.get();
    // The star is placed from the background's width, so without a background there is no star.
    if (!star || !against) return;
    drawPictureAt(star, mRect.x + std::min(against->getWidth(), rowWidth()) - star->getWidth() - 20,
                  rowY + (mItemHeight - star->getHeight()) / 2);
}

void TextMenuDrawer::drawCounter(int n) { draw_position_counter(mCurrentPos + 1, n); }

void draw_position_counter(int position, int total) {
    const int fh = TTF_FontHeight(gStatFont);
    char text[32];
    snprintf(text, sizeof(text), "%d", total);
    // The total goes first because its drawn width tells how far left the position must end: a
    // total 30 wide puts the slash's end at 1226.
    const int width = DrawString(gStatFont, SDL_Rect{640, 671, 616, fh}, text, gStatColorTxt, ALIGN_TOP_RIGHT, false);
    snprintf(text, sizeof(text), "%d/", position);
    DrawString(gStatFont, SDL_Rect{640 - width, 671, 616, fh}, text, gStatColorTxt, ALIGN_TOP_RIGHT, false);
}
