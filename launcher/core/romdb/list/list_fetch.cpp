/*
 * Works out which rows a list has to fetch and which database holds them, using plain numbers
 * only. The three fetch functions give a global range; splitFetch and locateFetch turn global
 * positions into local ones by adding up the row counts in list order.
 */
#include "list_fetch.h"

#include <algorithm>

namespace {
constexpr int kBackRows = 6;  // a backward move fetches the page ending at it
}  // namespace

FetchRange forwardFetch(int pos, int listNum, int rows) {
    // An empty list has its position at -1: nothing to fetch there.
    if (pos < 0) return {pos, 0};
    // With 10 entries and 8 rows, position 7 asks for 3.
    return {pos, std::min(rows, listNum - pos)};
}

FetchRange backwardFetch(int pos) {
    // Position 3 gives 0..3, position 9 gives 4..9.
    if (pos - (kBackRows - 1) < 0) return {0, pos + 1};
    return {pos - (kBackRows - 1), kBackRows};
}

FetchRange restoreFetch(int start, int pageStart, int pageEnd, int listNum, int rows) {
    if (start < 0 || start >= listNum) return {start, 0};
    return {start, pageEnd == 0 ? rows : pageEnd - pageStart + 1};
}

std::vector<SourceFetch> splitFetch(const std::vector<int>& counts, FetchRange range) {
    std::vector<SourceFetch> jobs;
    if (range.count <= 0 || range.start < 0) return jobs;
    int first = range.start;
    int left = range.count;
    int before = 0;
    for (size_t i = 0; i < counts.size() && left > 0; ++i) {
        const int end = before + counts[i];
        // Counts {3, 0, 4} and the range 2..4 give local row 2 of the first database and rows 0..1
        // of the third; the empty one is passed over.
        if (first < end) {
            const int take = std::min(left, end - first);
            jobs.push_back({i, first - before, take});
            left -= take;
            first = end;
        }
        before = end;
    }
    return jobs;
}

bool locateFetch(const std::vector<int>& counts, int global, size_t* source, int* local) {
    if (global < 0) return false;
    int before = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        if (global < before + counts[i]) {
            *source = i;
            *local = global - before;
            return true;
        }
        before += counts[i];
    }
    return false;
}

std::string rowCacheKey(const std::string& prefix, const std::string& search, int index) {
    return prefix + "_" + search + "_" + std::to_string(index);
}
