// One emulator's database-backed ROM list on the UI thread while its
// worker fills the caches: moves and pages, search, ROM deletion, and the
// races with a job held between its read and its puts.
#include "db_cache_worker.h"
#include "db_cached_text_menu.h"
#include "db_list_fixture.h"
#include "emu_action.h"
#include "favourites.h"
#include "list_rows.h"
#include "recent_list.h"
#include "search_jobs.h"
#include "window_types.h"
#include "zorvik_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using dblist::waitRefresh;

const std::string kRoms = "/mnt/SDCARD/Roms/LST";

class DBCachedList : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(uitest::startSolidTheme("/tmp/dblist", dblist::kBlackPage)); }

    void SetUp() override {
        mEmu.label = "LST";
        mEmu.rompath = kRoms;
        dblist::startHoldingReports();
    }
    void TearDown() override {
        dblist::releaseHeldReports();
        mList.reset();
        dblist::clearJobHooks();
    }

    // A list of rows, its first page fetched.
    void open(const std::vector<RomRow>& rows, const std::string& search = "") {
        ASSERT_EQ(listfix::fillRomDb(kRoms, rows), 0);
        mList.reset(new DBCachedTextMenu("LST", &mEmu, MENU_EMU_ROMS, search, nullptr, nullptr));
        mList->mListNum = static_cast<int>(rows.size());
        ASSERT_EQ(mList->prepareDB(romDbPath(kRoms).c_str(), romDbBaseName(kRoms).c_str(), kTopFolderKey), 0);
        ASSERT_TRUE(waitRefresh());
    }
    std::string label(int index) {
        auto* row = static_cast<TextMenuItem*>(mList->getItemByIndex(index));
        return row ? row->getLabel() : "";
    }
    std::set<int> cached() {
        std::set<int> out;
        for (int i = -1; i <= mList->getListNum(); ++i)
            if (mList->getItemByIndex(i)) out.insert(i);
        return out;
    }
    static std::set<int> range(int first, int last) {
        std::set<int> out;
        for (int i = first; i <= last; ++i) out.insert(i);
        return out;
    }

    EmuItem mEmu;
    std::unique_ptr<DBCachedTextMenu> mList;
};

TEST_F(DBCachedList, EachMoveFetchesTheRowsAroundItsNewPosition) {
    enum Op { Forward, Backward, PageUp, PageDown, Restore };
    struct Case {
        const char* what;
        int from;
        bool upLoop;
        Op op;
        int pos;
        int result;
        std::set<int> fetched;
    } cases[] = {
        {"forward", 3, true, Forward, 4, 0, range(4, 9)},
        {"forward near the end", 17, true, Forward, 18, 0, range(18, 19)},
        {"forward from the last row wraps", 19, false, Forward, 0, 0, range(0, 5)},
        {"backward", 9, true, Backward, 8, -1, range(3, 8)},
        {"backward near the top", 3, true, Backward, 2, -1, range(0, 2)},
        {"backward from the top wraps", 0, true, Backward, 19, -1, range(14, 19)},
        {"backward from the top stays", 0, false, Backward, 0, EVENT_FOCUS_UP, range(0, 0)},
        {"page down", 2, true, PageDown, 8, 0, range(8, 13)},
        {"page down to the last row", 16, true, PageDown, 19, 0, range(19, 19)},
        {"page up", 15, true, PageUp, 9, 0, range(4, 9)},
        {"page up to the top", 4, true, PageUp, 0, 0, range(0, 0)},
        {"restore a page", 0, true, Restore, 13, 0, range(12, 17)},
    };
    std::vector<RomRow> rows = {listfix::folder(kRoms, "Dir B"), listfix::folder(kRoms, "Dir A")};
    for (const RomRow& row : dblist::numberedRoms(kRoms, 18)) rows.push_back(row);
    open(rows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mList->mItemCache.clear();
        mList->mCurrentPos = c.from;
        mList->mEnableUpLoop = c.upLoop;
        int result = 0;
        switch (c.op) {
            case Forward:
                result = mList->moveForward();
                break;
            case Backward:
                result = mList->moveBackward();
                break;
            case PageUp:
                result = mList->pageUp();
                break;
            case PageDown:
                result = mList->pageDown();
                break;
            case Restore:
                mList->restorePos(13, 12, 17);
                break;
        }
        EXPECT_EQ(mList->getCurrentPos(), c.pos);
        EXPECT_EQ(result, c.result);
        ASSERT_TRUE(waitRefresh());
        EXPECT_EQ(cached(), c.fetched);
    }
    // Folders first, each group by name; a folder row stops the numbering.
    mList->mItemCache.clear();
    mList->restorePos(0, 0, 5);
    ASSERT_TRUE(waitRefresh());
    mList->setDrawNum(true);
    EXPECT_EQ(label(0), "Dir A");
    EXPECT_FALSE(mList->mDrawListNum);
    EXPECT_EQ(label(1), "Dir B");
    EXPECT_EQ(label(2), "Game 000");
    EXPECT_EQ(mList->getImgByIndex(2), kRoms + "/Imgs/Game 000.png");
    EXPECT_EQ(mList->getImgByIndex(0), nullptr);  // a folder has no picture
}

TEST_F(DBCachedList, APageRestoredBelowTheFoldersIsNotNumberedEither) {
    std::vector<RomRow> rows = {listfix::folder(kRoms, "Dir")};
    for (const RomRow& row : dblist::numberedRoms(kRoms, 18)) rows.push_back(row);
    open(rows);  // the first page, folder included, is in the cache
    mList->restorePos(13, 12, 17);
    ASSERT_TRUE(waitRefresh());
    mList->draw();
    EXPECT_FALSE(mList->mDrawListNum);
}

TEST_F(DBCachedList, RestoreOutsideTheListKeepsPositionAndPageAndFetchesThatPage) {
    open(dblist::numberedRoms(kRoms, 20));
    mList->restorePos(7, 6, 11);
    ASSERT_TRUE(waitRefresh());
    mList->mItemCache.clear();
    mList->restorePos(25, -1, 30);
    EXPECT_EQ(mList->getCurrentPos(), 7);
    EXPECT_EQ(mList->mPageStartPos, 6);
    ASSERT_TRUE(waitRefresh());
    EXPECT_EQ(cached(), range(6, 11));
}

TEST_F(DBCachedList, SearchCountsTheMatchesAndEmptyOrUnmatchedTextEmptiesTheList) {
    open(dblist::numberedRoms(kRoms, 30));
    gRomIdxs.clear();
    mList->restorePos(4, 0, 5);
    ASSERT_TRUE(waitRefresh());

    mList->search("g01");  // g010..g019
    EXPECT_EQ(mList->getListNum(), 10);
    EXPECT_EQ(mList->getCurrentPos(), 0);
    ASSERT_TRUE(waitRefresh());
    EXPECT_EQ(label(0), "Game 010");
    EXPECT_EQ(label(5), "Game 015");
    EXPECT_EQ(label(6), "");
    auto* row = static_cast<TextMenuItem*>(mList->getItemByIndex(0));
    EXPECT_TRUE(row->havesubtext);  // the emulator's label under a search hit
    EXPECT_EQ(row->getSubLabel(), "LST");
    EXPECT_EQ(row->labelicon, nullptr);
    ASSERT_EQ(gRomIdxs.size(), 1u);  // the folder's place was remembered
    EXPECT_EQ(gRomIdxs[0].path, kRoms);
    EXPECT_EQ(gRomIdxs[0].pos, 4);

    mList->search("zzz");
    EXPECT_EQ(mList->getListNum(), 0);
    EXPECT_EQ(mList->mItemCache.size(), 0);
    mList->search("g00");
    ASSERT_TRUE(waitRefresh());
    mList->search("");
    EXPECT_EQ(mList->getListNum(), 0);
    EXPECT_EQ(mList->mItemCache.size(), 0);
    EXPECT_EQ(mList->getItemByIndex(0), nullptr);
}

// A frame takes the worker's count in refresh, before it draws: drawing
// alone shows the list as it was.
TEST_F(DBCachedList, AFrameTakesTheCountInRefreshNotInDraw) {
    open(dblist::numberedRoms(kRoms, 30));
    mList->searchInBackground("g00");
    ASSERT_TRUE(dblist::gReportTurnstile->waitArrived(1));
    dblist::gReportTurnstile->letThrough();
    mList->mWorkerThread.dropQueuedAndWait();  // the count has reported
    mList->draw();
    EXPECT_EQ(mList->getListNum(), 30);
    mList->refresh();
    EXPECT_EQ(mList->mSearchStr, "g00");
    EXPECT_EQ(mList->getListNum(), 10);
}

// Typed texts are counted by the worker, one after the other; the list
// keeps showing what it showed until the newest text's count is taken.
TEST_F(DBCachedList, AKeystrokeIsCountedInTheBackgroundAndTheNewestTextWins) {
    open(dblist::numberedRoms(kRoms, 30));
    gRomIdxs.clear();
    mList->restorePos(4, 0, 5);
    ASSERT_TRUE(waitRefresh());

    mList->searchInBackground("g01");  // counted, then held before its report
    ASSERT_TRUE(dblist::gReportTurnstile->waitArrived(1));
    mList->searchInBackground("g00");  // newer: the count of "g01" is stale now
    dblist::gReportTurnstile->letThrough();
    ASSERT_TRUE(dblist::gReportTurnstile->waitArrived(2));  // "g01" has reported; "g00" is held
    EXPECT_FALSE(mList->takeReports());                     // the stale report was dropped
    EXPECT_EQ(mList->mSearchStr, "");
    EXPECT_EQ(mList->getListNum(), 30);
    EXPECT_EQ(mList->getCurrentPos(), 4);
    EXPECT_EQ(label(0), "Game 000");

    dblist::gReportTurnstile->letThrough();
    ASSERT_TRUE(dblist::reportTaken(*mList));
    EXPECT_EQ(mList->mSearchStr, "g00");
    EXPECT_EQ(mList->getListNum(), 10);
    EXPECT_EQ(mList->getCurrentPos(), 0);
    ASSERT_EQ(gRomIdxs.size(), 1u);  // the folder's place, as a search remembers it
    EXPECT_EQ(gRomIdxs[0].pos, 4);
    // The report's own refresh may still be queued ahead of the page's.
    EXPECT_TRUE(dblist::refreshedUntil([&] { return cached() == range(0, 5); })) << cached().size();
    EXPECT_EQ(label(5), "Game 005");
    mList->pageDown();  // pages over the matches as over a folder
    EXPECT_TRUE(dblist::refreshedUntil([&] { return label(9) == "Game 009"; }));
    EXPECT_EQ(mList->getCurrentPos(), 6);
    EXPECT_EQ(mList->getItemByIndex(10), nullptr);

    // Deleting the text empties the list at once; the count in flight never lands.
    mList->searchInBackground("g02");
    ASSERT_TRUE(dblist::gReportTurnstile->waitArrived(3));
    mList->searchInBackground("");
    EXPECT_EQ(mList->getListNum(), 0);
    EXPECT_EQ(mList->mItemCache.size(), 0);
    dblist::gReportTurnstile->letThrough();
    mList->mWorkerThread.dropQueuedAndWait();
    EXPECT_FALSE(mList->takeReports());
    EXPECT_EQ(mList->getListNum(), 0);
}

TEST_F(DBCachedList, DeletingARomRemovesFileRowFavouriteAndRecentAndRecountsTheSearch) {
    std::vector<RomRow> rows = dblist::numberedRoms(kRoms, 12);
    rows.push_back(listfix::folder(kRoms, "Dir"));
    for (const RomRow& row : rows) devsim::writeFile(row.path + (row.type ? "/f" : ""), "rom");
    devsim::removePath(kFavouritesFile);
    ASSERT_EQ(addFavouriteLine("{\"label\":\"Game 003\",\"rompath\":\"" + rows[3].path + "\"}"), 0);
    ASSERT_EQ(addFavouriteLine("{\"label\":\"Other\",\"rompath\":\"/x.zip\"}"), 0);
    gRecentList.clear();
    add2RecentList(&gRecentList, "Game 003", "launch", rows[3].path.c_str(), "", MENU_EMU_ROMS, true);
    open(rows);

    mList->removeItem(0);  // the folder row: refused
    EXPECT_TRUE(devsim::fileExists(kRoms + "/Dir/f"));
    EXPECT_EQ(mList->getListNum(), 13);
    mList->removeItem(9);  // not fetched yet: nothing happens
    EXPECT_EQ(mList->getListNum(), 13);

    mList->search("g00");  // Game 000..009
    ASSERT_TRUE(waitRefresh());
    EXPECT_EQ(label(3), "Game 003");
    gFavoriteChanged = gRecentListChanged = false;
    mList->removeItem(3);
    EXPECT_FALSE(devsim::fileExists(rows[3].path));
    EXPECT_EQ(mList->getListNum(), 9);  // the search's matches, not the folder's rows
    EXPECT_EQ(listfix::countRows(kRoms), 12);
    std::vector<std::string> lines;
    ASSERT_EQ(readFavouriteLines(lines), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Other"), std::string::npos);
    EXPECT_TRUE(gRecentList.empty());
    EXPECT_TRUE(gFavoriteChanged && gRecentListChanged);
    ASSERT_TRUE(waitRefresh());
    EXPECT_EQ(label(3), "Game 004");
}

// The job read a page with the old numbering, then a ROM was deleted: its
// rows must not land under the new positions.
TEST_F(DBCachedList, RowsReadBeforeADeletionAreDropped) {
    std::vector<RomRow> rows = dblist::numberedRoms(kRoms, 20);
    for (const RomRow& row : rows) devsim::writeFile(row.path, "rom");
    open(rows);
    dblist::gGate.arm();
    gDBCacheWorkerBeforePut = dblist::gatePut;
    mList->pageDown();  // rows 6..11, held before the first put
    ASSERT_TRUE(dblist::gGate.waitHolding());
    mList->removeItem(2);  // the rows after it move up by one
    EXPECT_EQ(mList->getListNum(), 19);
    dblist::gGate.release();
    ASSERT_TRUE(waitRefresh(2));
    mList->mCurrentPos = 5;
    mList->moveForward();
    ASSERT_TRUE(waitRefresh());
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const std::string got = label(i);
        if (!got.empty()) {
            EXPECT_EQ(got, rows[i < 2 ? i : i + 1].disp);
        }
    }
    EXPECT_EQ(label(6), "Game 007");
}

TEST_F(DBCachedList, RowsReadBeforeASearchAreDroppedAndTheNewOnesShown) {
    open(dblist::numberedRoms(kRoms, 40));
    dblist::gGate.arm();
    gDBCacheWorkerBeforePut = dblist::gatePut;
    mList->mItemCache.clear();
    mList->moveForward();
    ASSERT_TRUE(dblist::gGate.waitHolding());
    mList->search("g02");
    dblist::gGate.release();
    ASSERT_TRUE(waitRefresh(2));
    EXPECT_EQ(mList->mItemCache.size(), 6);  // the new page only
    EXPECT_EQ(label(0), "Game 020");
}

// A row the frame is drawing stays alive while the worker evicts it.
TEST_F(DBCachedList, ARowHeldByTheFrameOutlivesItsEviction) {
    open(dblist::numberedRoms(kRoms, 200));
    auto* first = static_cast<TextMenuItem*>(mList->getItemByIndex(0));
    ASSERT_NE(first, nullptr);
    for (int page = 0; page < 25; ++page) {
        mList->pageDown();
        ASSERT_TRUE(waitRefresh());
    }
    EXPECT_EQ(mList->getItemByIndex(0), nullptr);  // evicted from the cache
    EXPECT_EQ(first->getLabel(), "Game 000");      // yet still whole
    // Drawing frames while the worker puts and evicts.
    gDBCacheWorkerBeforePut = [] { SDL_Delay(1); };
    for (int step = 0; step < 40; ++step) {
        mList->draw();
        if (step % 2 == 0)
            mList->pageUp();
        else
            mList->moveForward();
    }
    mList->draw();
}

}  // namespace
