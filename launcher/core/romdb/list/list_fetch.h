// The arithmetic of the database-backed lists: which rows a move asks the
// worker for, where a position of a list over several databases lies, and
// the cache key of a row. No database, no window.
#pragma once

#include <string>
#include <vector>

// Positions start..start + count - 1; a count of 0 or less asks for nothing.
struct FetchRange {
    int start;
    int count;
};

// From pos on: at most rows positions, none past the list's end.
FetchRange forwardFetch(int pos, int listNum, int rows);
// The six positions that end at pos, cut at the top.
FetchRange backwardFetch(int pos);
// From start, as many positions as the page pageStart..pageEnd holds (rows
// when pageEnd is 0). A start outside the list asks for nothing.
FetchRange restoreFetch(int start, int pageStart, int pageEnd, int listNum, int rows);

// One job of a request over several databases: local positions of one.
struct SourceFetch {
    size_t source;
    int start;
    int count;
};

// Cuts the global range into one piece per database it touches; counts
// holds each database's rows, in list order.
std::vector<SourceFetch> splitFetch(const std::vector<int>& counts, FetchRange range);
// The database and local position of a global one; false at or past the
// total and for a negative position.
bool locateFetch(const std::vector<int>& counts, int global, size_t* source, int* local);

// prefix "_" search "_" index: a row of one search text is never found
// under another.
std::string rowCacheKey(const std::string& prefix, const std::string& search, int index);
