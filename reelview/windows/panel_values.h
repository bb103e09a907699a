// The control panel's numbers: the time texts and how many middle pieces
// of the progress bar a position fills.
#pragma once

#include <cstddef>

// "%02d:%02d" up to 3600 s, "%d:%02d:%02d" above; a negative position
// counts as 0.
void formatPositionText(int positionMs, char* text, size_t size);
void formatDurationText(int durationMs, char* text, size_t size);
// Middle pieces of width pieceWidth between caps of capsWidth in a bar of
// length: position / duration of the room, never more than fits; 0 for no
// room, no piece width or no duration.
int progressPieces(int length, int capsWidth, int pieceWidth, int positionMs, int durationMs);
