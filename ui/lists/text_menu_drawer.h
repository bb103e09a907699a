// The list that draws text rows: ROM lists, favourites, search results,
// pop-up choices and the settings pages derive from it. The derived list
// supplies the rows (TextMenuItemProvider) through getItemByIndex and
// getListNum; the drawer keeps the page around the selection, draws each
// row, the selected row's big picture and the position counter, and runs
// the selected row's action.
#pragma once

#include "cache.h"
#include "lazy_picture.h"
#include "zorvik_listmenu.h"

#include <SDL2/SDL_ttf.h>

#include <string>

class TextMenuItemProvider;
class ZorvikSurface;

// Where the current row's big picture stands (mDrawStatThumb); the rows
// beside it end 10 pixels before it.
constexpr SDL_Rect kBigPictureBox = {868, 80, 400, 580};

class TextMenuDrawer : public ListMenu {
public:
    // selBg and normalBg are theme pictures ("skin/list-item-1line-sort-bg-f.png"),
    // null for none. The list covers {0, 80, 1280, 580}.
    TextMenuDrawer(const char* selBg, const char* normalBg, int itemNumPerPage, int ySpaceInList);
    ~TextMenuDrawer() override;
    TextMenuDrawer(const TextMenuDrawer&) = delete;
    TextMenuDrawer& operator=(const TextMenuDrawer&) = delete;

    // The current row's dowork (A, Y) or dowork2 (X) with the row; -1 without
    // a row or an action, and for every negative result.
    int select() override;
    int xselect() override;
    void draw() override;
    // Takes the list pictures of a theme that changed meanwhile.
    void refresh() override;

    void updateRectAndNum(SDL_Rect& rect, int num);
    // One label with the search hit (search in pinyin, else in the file
    // name shown in brackets) in the highlight colour.
    void drawListText(TTF_Font* font, SDL_Rect rect, const char* text, SDL_Color color, int align, const char* search,
                      const char* pinyin, const char* filePinyin, const char* fileName);
    // The list's own path for row index, else the row's; "" for none.
    std::string getThemePath(TextMenuItemProvider* row, int index);

    void setDrawNum(bool on) { mDrawListNum = on; }
    void setDrawThumb(bool on) { mDrawStatThumb = on; }
    void setDrawStatNum(bool on) { mDrawStatListNum = on; }
    void setDrawTextColor(SDL_Color color) { mTextColor = color; }
    void setXOffset(int offset) { mXOffset = offset; }
    void setDrawTextInCenter(bool on) { mDrawTextInCenter = on; }
    // The colour of row index's label: mTextColor, unless a list marks a
    // row that cannot be used now.
    virtual SDL_Color labelColor(int index) {
        (void)index;
        return mTextColor;
    }

    // Decoded at the first draw: the tabs' lists are built long before
    // they are shown.
    LazyPicture mSelBG;
    LazyPicture mNormalBG;
    LazyPicture mStar;  // a favourite's mark, on every row
    int mItemHeight;
    int mYSpaceInList;
    bool mDrawListNum = true;      // four-digit row numbers; no icons or row pictures then
    bool mDrawStatThumb = false;   // the current row's big picture in kBigPictureBox
    bool mDrawStatListNum = true;  // "position/total" at the bottom right
    std::string mHighlight;        // the piece of a highlighted label being drawn
    SDL_Color mTextColor;
    SDL_Color mSelTextColor;  // set by pop-ups; rows are drawn in mTextColor
    int mItemNumPerPage;
    std::string mThemePath;         // the theme the pictures came from
    LRUCache mIconCache;            // 90 x 90 row pictures by path
    LRUCache mIconCacheBig;         // big pictures and their placeholder by path
    bool mEmptyTextInRect = false;  // "None" centred in mRect instead of the screen
    bool mDrawItemThumb = false;    // a 90 x 90 picture before each label (without row numbers)
    int mXOffset = 10;              // row backgrounds from the list's left edge
    bool mDrawTextInCenter = false;

private:
    // The width of a row: the list's, cut short of the big picture.
    int rowWidth() const;
    void placePage(int n);
    void drawRow(int index, int rowY);
    void drawLabel(TextMenuItemProvider* row, SDL_Rect text, int rowY, SDL_Color color);
    void drawStar(TextMenuItemProvider* row, bool current, int rowY);
    ZorvikSurface* rowPicture(TextMenuItemProvider* row, int index);
    void drawBigPicture();
    void drawCounter(int n);
};

// Row height of num rows spaced apart in height pixels; 0 when none fit.
int listRowHeight(int height, int spacing, int num);
// "position/total" in the hint bar's face, ending at x 1256: the one
// counter of lists and pages.
void draw_position_counter(int position, int total);
