/*
 * Updates a folder's remembered position by scanning without an early break, so duplicate records
 * of one path stay equal.
 */
#include "rom_positions.h"

void add2SubWinIdx(std::vector<RomWinIdx>& idxs, const std::string& path, int pos, int start, int end) {
    bool found = false;
    for (RomWinIdx& idx : idxs) {
        if (idx.path != path) continue;
        idx.pos = pos;
        idx.start = start;
        idx.end = end;
        found = true;
    }
    if (!found) idxs.push_back({path, pos, start, end});
}
