// The files the main loop leaves for the next start: the window stack
// (kWindowStackFile) and the list position of each ROM folder
// (kRomPositionFile), named in shared_files.h.
#pragma once

#include "zorvik_window.h"

#include <vector>

// Both log what they write; a failed step writes nothing.
void saveWindowStack(const std::vector<ZorvisWindow*>& windows);
void saveRomPositions(const std::vector<RomWinIdx>& idxs);
