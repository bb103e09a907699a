// The search list over every emulator's database on the UI thread while
// its worker runs: sources, requests cut per database, keys that keep two
// folders of one name apart, restores, and closing while a job runs.
#include "catalogue_lists.h"
#include "db_cache_worker.h"
#include "db_list_fixture.h"
#include "list_rows.h"
#include "multi_db_cached_text_menu.h"
#include "search_jobs.h"
#include "window_types.h"
#include "zorvik_action.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using dblist::waitRefresh;

EmuItem emulator(const std::string& label, const std::string& rompath) {
    EmuItem emu;
    emu.label = label;
    emu.rompath = rompath;
    return emu;
}

std::vector<RomRow> named(const std::string& rompath, const std::string& name, int n, const std::string& initials) {
    std::vector<RomRow> rows;
    for (int i = 0; i < n; ++i) {
        const std::string number = "00" + std::to_string(i);
        rows.push_back(listfix::rom(rompath, name + " " + number, initials + number));
    }
    return rows;
}

class MultiDBList : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startSolidTheme("/tmp/multidb", dblist::kBlackPage));
        // Two folders named GB: their rows must never swap.
        ASSERT_EQ(listfix::fillRomDb("/mnt/SDCARD/Roms/MA", named("/mnt/SDCARD/Roms/MA", "Arc", 3, "k")), 0);
        ASSERT_EQ(listfix::fillRomDb("/mnt/SDCARD/Roms/MB", named("/mnt/SDCARD/Roms/MB", "None", 3, "z")), 0);
        ASSERT_EQ(listfix::fillRomDb("/mnt/SDCARD/Roms/GB", named("/mnt/SDCARD/Roms/GB", "Gb", 4, "k")), 0);
        ASSERT_EQ(listfix::fillRomDb("/mnt/SDCARD/Other/GB", named("/mnt/SDCARD/Other/GB", "Other", 2, "k")), 0);
    }

    void SetUp() override {
        gBuiltInEmuList = {emulator("MA", "/mnt/SDCARD/Roms/MA"), emulator("MB", "/mnt/SDCARD/Roms/MB")};
        gEmuList = {emulator("GB", "/mnt/SDCARD/Roms/GB"), emulator("GB2", "/mnt/SDCARD/Other/GB"),
                    emulator("NODB", "/mnt/SDCARD/Roms/NODB"), emulator("LISTED", "")};
        devsim::makeFolders("/mnt/SDCARD/Roms/NODB");
        dblist::startHoldingReports();
    }
    void TearDown() override {
        dblist::releaseHeldReports();
        mList.reset();
        dblist::clearJobHooks();
        gBuiltInEmuList.clear();
        gEmuList.clear();
    }

    // The list of "k": 3 + 4 + 2 matches; its first jobs done.
    void open() {
        mList.reset(new MultiDBCachedTextMenu("k"));
        ASSERT_TRUE(waitRefresh(2));  // one job for MA, one for the first GB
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

    std::unique_ptr<MultiDBCachedTextMenu> mList;
};

TEST_F(MultiDBList, MatchesRunThroughTheDatabasesWithMatchesInCatalogueOrder) {
    open();
    ASSERT_EQ(mList->mSources.size(), 3u);  // MB has no match, NODB no table, LISTED no folder
    EXPECT_FALSE(devsim::fileExists("/_cache7.db"));
    EXPECT_EQ(mList->getListNum(), 9);
    EXPECT_EQ(cached(), (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(label(0), "Arc 000");
    EXPECT_EQ(label(3), "Gb 000");
    auto* row = static_cast<TextMenuItem*>(mList->getItemByIndex(0));
    EXPECT_EQ(row->getAction()->mWinType, MENU_ARCADE);
    EXPECT_EQ(static_cast<TextMenuItem*>(mList->getItemByIndex(3))->getAction()->mWinType, MENU_EMU_ROMS);
    EXPECT_EQ(row->getSubLabel(), "MA");

    mList->mCurrentPos = 4;
    EXPECT_EQ(mList->moveForward(), 0);  // 5..8: the rest of GB and the other GB
    ASSERT_TRUE(waitRefresh(2));
    EXPECT_EQ(label(5), "Gb 002");
    EXPECT_EQ(label(6), "Gb 003");
    EXPECT_EQ(label(7), "Other 000");  // same base name, its own keys
    EXPECT_EQ(label(8), "Other 001");
    EXPECT_EQ(mList->getItemByIndex(9), nullptr);
    EXPECT_EQ(mList->getImgByIndex(7), std::string("/mnt/SDCARD/Other/GB/Imgs/Other 000.png"));

    mList->mCurrentPos = 8;
    mList->moveForward();  // wraps to 0: all cached, no query
    EXPECT_EQ(mList->getCurrentPos(), 0);
    ASSERT_TRUE(waitRefresh(2));
}

// A keystroke's sources are found by the worker; the list keeps the last
// text's until the newest text's are taken.
TEST_F(MultiDBList, AKeystrokeFindsTheSourcesInTheBackgroundAndTheNewestTextWins) {
    open();
    mList->searchInBackground("k001");  // found, then held before its report
    ASSERT_TRUE(dblist::gReportTurnstile->waitArrived(1));
    mList->searchInBackground("z");
    dblist::gReportTurnstile->letThrough();
    ASSERT_TRUE(dblist::gReportTurnstile->waitArrived(2));  // "k001" has reported; "z" is held
    EXPECT_FALSE(mList->takeReports());                     // the stale sources were dropped
    EXPECT_EQ(mList->mSearchStr, "k");
    EXPECT_EQ(mList->getListNum(), 9);
    EXPECT_EQ(label(0), "Arc 000");

    dblist::gReportTurnstile->letThrough();
    ASSERT_TRUE(dblist::reportTaken(*mList));
    EXPECT_EQ(mList->mSearchStr, "z");
    ASSERT_EQ(mList->mSources.size(), 1u);  // MB alone
    EXPECT_EQ(mList->mSources[0].name, "MB");
    EXPECT_EQ(mList->getListNum(), 3);
    // The report's own refresh may still be queued before the rows' job's.
    ASSERT_TRUE(dblist::refreshedUntil([&] { return cached() == std::set<int>{0, 1, 2}; })) << cached().size();
    EXPECT_EQ(label(0), "None 000");
    EXPECT_EQ(static_cast<TextMenuItem*>(mList->getItemByIndex(0))->getAction()->mWinType, MENU_ARCADE + 1);

    mList->searchInBackground("");  // an empty text clears at once
    EXPECT_TRUE(mList->mSources.empty());
    EXPECT_EQ(mList->getListNum(), 0);
    EXPECT_FALSE(mList->takeReports());
}

TEST_F(MultiDBList, RestoreFetchesFromTheRequestedStartAndNothingOutsideTheList) {
    open();
    mList->mItemCache.clear();
    mList->restorePos(2, 7, 12);  // page out of range: kept, fetch from 7
    EXPECT_EQ(mList->getCurrentPos(), 2);
    EXPECT_EQ(mList->mPageStartPos, 0);
    ASSERT_TRUE(waitRefresh());
    EXPECT_EQ(cached(), (std::set<int>{7, 8}));
    for (int start : {-3, 9, 40}) {
        SCOPED_TRACE(start);
        mList->restorePos(0, start, start + 4);
        EXPECT_FALSE(waitRefresh(1, 200));  // no job queued
    }
}

TEST_F(MultiDBList, AnEmptyTextOpensNothing) {
    mList.reset(new MultiDBCachedTextMenu(""));
    EXPECT_TRUE(mList->mSources.empty());
    EXPECT_EQ(mList->getListNum(), 0);
    mList->moveForward();
    mList->pageDown();
    EXPECT_EQ(mList->getItemByIndex(0), nullptr);
    EXPECT_FALSE(waitRefresh(1, 200));
}

TEST_F(MultiDBList, ClearingWaitsForTheRunningJobBeforeClosingItsConnections) {
    open();
    mList->mItemCache.clear();
    dblist::gGate.arm();
    gDBCacheWorkerBeforePut = dblist::gatePut;
    mList->restorePos(0, 0, 4);  // two jobs: one held, one queued
    ASSERT_TRUE(dblist::gGate.waitHolding());
    std::atomic<bool> released{false};
    std::thread opener([&] {
        SDL_Delay(100);
        released = true;
        dblist::gGate.release();
    });
    mList->clearSources();
    EXPECT_TRUE(released);  // it returned only after the held job ended
    opener.join();
    EXPECT_TRUE(mList->mSources.empty());
    EXPECT_EQ(mList->getListNum(), 0);
    EXPECT_EQ(mList->getItemByIndex(0), nullptr);

    mList->mSearchStr = "k001";  // a new text: prepare again
    mList->prepare();
    EXPECT_EQ(mList->getListNum(), 3);
    EXPECT_EQ(mList->mSources.size(), 3u);
}

}  // namespace
