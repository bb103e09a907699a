// The database-backed lists driven as a player drives them, on an X
// display: the first page of a folder listing, R paging to rows the worker
// has yet to read, and the search over every database. The screenshots
// stay in the artifacts folder for a look.
#include "demo_session.h"
#include "devsim.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool nearWhite(const devsim::Rgba& c) { return c.r > 0xC0 && c.g > 0xC0 && c.b > 0xC0; }

class DBListDemo : public DemoSession {
protected:
    void start(const std::vector<std::string>& args) {
        ASSERT_TRUE(devsim::hasDisplay());
        std::vector<std::string> command = {DB_LIST_DEMO_PATH};
        command.insert(command.end(), args.begin(), args.end());
        startDemo(command);
    }
    // Light text in each of the six rows of the list.
    static bool rowsHaveText(const devsim::Screenshot& shot, int rows, int top, int height) {
        for (int r = 0; r < rows; ++r)
            if (shot.count({120, top + r * height, 700, height - 10}, nearWhite) < 100) return false;
        return true;
    }
    void quit() {
        key("Control_L");  // B
        ASSERT_TRUE(devsim::waitFor([&] { return !mDemo.running(); }));
        EXPECT_EQ(mDemo.wait(), 0) << mDemo.err();
    }
};

TEST_F(DBListDemo, AFolderListingPagesThroughRowsTheWorkerReads) {
    start({});
    waitShown("page 0 full");
    devsim::Screenshot first = devsim::shotWhen(
        "db-list-01-first-page", [](const devsim::Screenshot& shot) { return rowsHaveText(shot, 6, 80, 91); });
    ASSERT_TRUE(first.ok());
    key("BackSpace");  // R: six rows on, none of them read yet
    waitShown("page 6 full");
    devsim::Screenshot paged = devsim::shotWhen("db-list-02-paged", [&](const devsim::Screenshot& shot) {
        return rowsHaveText(shot, 6, 80, 91) && shot.compare(first, 16) > 5000;
    });
    ASSERT_TRUE(paged.ok());
    EXPECT_GT(paged.compare(first, 16), 5000);
    quit();
}

TEST_F(DBListDemo, TheSearchOverEveryDatabaseShowsItsMatchesWithTheEmulator) {
    start({"--search", "mm"});
    waitShown("page 0 full");
    // Five two-line rows of 116 pixels on the right half; the left half empty.
    auto fiveRows = [](const devsim::Screenshot& shot) {
        for (int r = 0; r < 5; ++r)
            if (shot.count({676, 90 + r * 116, 560, 50}, nearWhite) < 100) return false;
        return true;
    };
    devsim::Screenshot found = devsim::shotWhen("db-list-03-search-all", fiveRows);
    ASSERT_TRUE(found.ok());
    EXPECT_TRUE(fiveRows(found));
    EXPECT_EQ(found.count({0, 100, 560, 540}, nearWhite), 0);
    quit();
}

}  // namespace
