// The rows a move of a database-backed list asks for, and how a request
// over several databases is cut into one job per database.
#include "list_fetch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Ranges without rows are equal whatever their count, so {50, -2} matches {50, 0}; the start must
// still agree.
bool operator==(const FetchRange& a, const FetchRange& b) {
    return a.start == b.start && (a.count == b.count || (a.count <= 0 && b.count <= 0));
}

// A forward move is cut at the list's end: from 97 of 100 only 3 of 6 rows are left. A backward
// move ends at the given row, so 10 asks for rows 5 to 10, and 3 is cut at the top to rows 0 to 3.
TEST(ListFetch, RangesOfMovesAndRestores) {
    struct Case {
        const char* what;
        FetchRange got;
        FetchRange want;
    } cases[] = {
        {"forward mid-list", forwardFetch(10, 100, 6), {10, 6}},
        {"forward near the end", forwardFetch(97, 100, 6), {97, 3}},
        {"forward, multi list pages of 5", forwardFetch(0, 3, 5), {0, 3}},
        {"forward in an empty list", forwardFetch(-1, 0, 6), {-1, 0}},
        {"backward mid-list", backwardFetch(10), {5, 6}},
        {"backward at the top", backwardFetch(3), {0, 4}},
        {"backward to row 0", backwardFetch(0), {0, 1}},
        {"backward in an empty list", backwardFetch(-1), {0, 0}},
        {"restore a page", restoreFetch(12, 12, 17, 50, 6), {12, 6}},
        {"restore, page end 0", restoreFetch(0, 0, 0, 50, 6), {0, 6}},
        {"restore a negative start", restoreFetch(-3, 0, 5, 50, 5), {-3, 0}},
        {"restore past the end", restoreFetch(50, 0, 5, 50, 5), {50, 0}},
        {"restore an empty list", restoreFetch(0, 0, 0, 0, 6), {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got.start, c.want.start);
        EXPECT_TRUE(c.got == c.want) << c.got.count << " rows";
    }
}

// Flattens each job to {source, start, count}, so a whole split can be compared in one line.
std::vector<std::vector<int>> jobs(const std::vector<int>& counts, FetchRange range) {
    std::vector<std::vector<int>> out;
    for (const SourceFetch& job : splitFetch(counts, range))
        out.push_back({static_cast<int>(job.source), job.start, job.count});
    return out;
}

TEST(ListFetch, ARequestBecomesOneJobPerDatabaseItTouches) {
    using Jobs = std::vector<std::vector<int>>;
    // The databases hold positions 0-3, 4-6 and 7-16. Rows 2 to 6 are the last two of the first
    // and all three of the second; one row more reaches the third.
    EXPECT_EQ(jobs({4, 3, 10}, {2, 5}), (Jobs{{0, 2, 2}, {1, 0, 3}}));
    EXPECT_EQ(jobs({4, 3, 10}, {2, 6}), (Jobs{{0, 2, 2}, {1, 0, 3}, {2, 0, 1}}));
    EXPECT_EQ(jobs({4, 3, 10}, {5, 5}), (Jobs{{1, 1, 2}, {2, 0, 3}}));
    EXPECT_EQ(jobs({4, 3}, {5, 6}), (Jobs{{1, 1, 2}}));  // cut at the total
    // A start at the total or below 0, a count of 0 or an empty set of databases gives no job at
    // all.
    EXPECT_EQ(jobs({4, 3}, {7, 5}), Jobs{});
    EXPECT_EQ(jobs({4, 3}, {-1, 5}), Jobs{});
    EXPECT_EQ(jobs({4, 3}, {0, 0}), Jobs{});
    EXPECT_EQ(jobs({}, {0, 5}), Jobs{});
}

// With counts 2 and 3 the second database begins at position 2, so position 4 is its row 2 and
// position 5 is past the end.
TEST(ListFetch, GlobalPositionsRunThroughTheDatabasesInOrder) {
    const std::vector<int> counts = {2, 3};
    struct Case {
        int global;
        bool found;
        size_t source;
        int local;
    } cases[] = {{0, true, 0, 0}, {1, true, 0, 1},  {2, true, 1, 0},
                 {4, true, 1, 2}, {5, false, 0, 0}, {-1, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.global);
        // Values that no case expects, so an output left unset shows up as a failure.
        size_t source = 99;
        int local = -99;
        ASSERT_EQ(locateFetch(counts, c.global, &source, &local), c.found);
        if (c.found) {
            EXPECT_EQ(source, c.source);
            EXPECT_EQ(local, c.local);
        }
    }
}

// The separator after the search text matters: without it "a" with 12 and "a1" with 2 would both
// end in "a12".
TEST(ListFetch, CacheKeysKeepTheSearchTextApart) {
    EXPECT_EQ(rowCacheKey("FC", "", 3), "FC__3");
    EXPECT_EQ(rowCacheKey("FC", "ab", -1), "FC_ab_-1");
    EXPECT_NE(rowCacheKey("FC", "a", 12), rowCacheKey("FC", "a1", 2));  // "FC_a_12" against "FC_a1_2"
}

}  // namespace
