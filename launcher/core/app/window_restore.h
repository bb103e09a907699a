// Start-up's rebuild of what the last run left: the window stack of
// "/tmp/state.json" (deleted once read) and the list positions of
// "/mnt/romwinidx.json".
#pragma once

#include "zorvik_window.h"

#include <vector>

// Pushes the saved windows, bottom first, each restored and initialised;
// without any, a new tabbed window. How many were restored.
int restoreWindowStack(std::vector<ZorvisWindow*>& stack);
// Hands every saved position to gRomIdxs; how many.
int restoreRomPositions();
