// The keys of the on-screen keyboard: their ids, labels and the layout
// of the grid by columns, which the focus moves follow.
#pragma once

#include "screenwrapper.h"

#include <SDL2/SDL.h>

#include <string>

// Keys with a role of their own; every other id types its label.
enum ImeKeyId {
    IME_KEY_SHIFT = 0,
    IME_KEY_SWITCH = 1,  // letters / symbols
    IME_KEY_SPACE = 39,
    IME_KEY_DELETE = 43,
    IME_KEY_OK = 44,
    IME_KEY_COUNT = 45,
};

enum { IME_COLUMNS = 10, IME_GRID_ROWS = 4, IME_BOTTOM_KEYS = 5 };

// The key ids of each column, top to bottom: four grid rows, then the
// bottom-row key under that column (each bottom key spans two columns).
extern const int sVerticalGroup[IME_COLUMNS][IME_GRID_ROWS + 1];
// The bottom row, left to right.
extern const int kImeBottomRow[IME_BOTTOM_KEYS];

struct ImeKey {
    int mKeyId = 0;
    SDL_Rect mRect = {0, 0, 0, 0};
    // One character each; empty on the icon keys.
    std::string mLabel, mShiftLabel, mSymbolLabel;
    // The widget's pictures, not owned; icon and hint are null on grid keys.
    ZorvikSurface* mFocusBG = nullptr;
    ZorvikSurface* mNormalBG = nullptr;
    ZorvikSurface* mIcon = nullptr;
    ZorvikSurface* mTip = nullptr;
    bool mSideBySide = true;  // icon and hint side by side, else stacked
};

// Sets the key's id, pictures and flag, and its three labels from the id.
void initKey(ImeKey& key, int id, ZorvikSurface* focusBG, ZorvikSurface* normalBG, ZorvikSurface* icon,
             ZorvikSurface* tip, bool sideBySide);

// The id UP or DOWN focuses from the key `id`: up and down its column
// (a bottom key belongs to the left one of its columns), with OK above
// the top row and below the last column's bottom.
int imeVerticalTarget(int id, bool up);
