// The loading bar's geometry and its set-up with a given resource folder.
#pragma once

#include "ingame.h"

#include <vector>

namespace ingame {

// One cut of a bar picture: columns [sourceX, sourceX + width) of the
// picture drawn at bar offset x.
struct BarPiece {
    enum Picture { LEFT, MIDDLE, RIGHT } picture;
    int sourceX;
    int width;
    int x;
    bool operator==(const BarPiece& o) const {
        return picture == o.picture && sourceX == o.sourceX && width == o.width && x == o.x;
    }
};

// The pieces that draw a fill of `fill` pixels on a bar of `length` pixels
// from a left end, a repeated middle and a right end of the given widths.
std::vector<BarPiece> barPieces(int fill, int length, int leftWidth, int middleWidth, int rightWidth);

// Cuts a status text longer than 24 bytes to at most 21 bytes, on a
// character boundary, followed by "...".
void shortenStatusText(char* text);

// ShowProgressBar with the skin and font from this resource folder.
int runProgressBar(ProgressBarSource* source, SDL_Renderer* renderer, const char* resourceFolder);

}  // namespace ingame
