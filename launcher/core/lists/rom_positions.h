// The remembered list positions of ROM folders (gRomIdxs), which the main
// loop saves at its end.
#pragma once

#include "zorvik_window.h"

#include <string>
#include <vector>

// Sets the numbers of every record of path; appends one when none has it.
void add2SubWinIdx(std::vector<RomWinIdx>& idxs, const std::string& path, int pos, int start, int end);
