// The scanning animation and the starting protocol on the themed screen
// (dummy video driver): a quick job shows only the page background, a slow
// one the "Scan Games" animation; the counters are reset before the job.
#include "scanning_anim.h"
#include "scan_state.h"
#include "theme_fixture.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

const uint32_t kBackground = 0xFF102030;
const SDL_Rect kTextLine = {400, 380, 480, 40};  // below the dots at y 360

std::atomic<int> sDelayMs{0};
std::atomic<int> sCountsSeen{-1};

int job(void*) {
    sCountsSeen = sScanningCount.load() * 1000 + sTotalCount.load();
    SDL_Delay(sDelayMs.load());
    sScanningCount = 7;
    sScanning.store(false, std::memory_order_release);
    return 42;
}

class ScanningAnim : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(uitest::startSolidTheme("/tmp/scananim", {{"skin/bg.png", 1280, 720, kBackground}}));
    }
    ScanningData mData{23, false, nullptr, "", "", ""};
};

TEST_F(ScanningAnim, AQuickJobShowsOnlyTheBackground) {
    sDelayMs = 0;
    sScanningCount = 5;
    sTotalCount = 9;
    EXPECT_EQ(runScanningJob("rombrowser", job, nullptr, &mData, true), 42);
    EXPECT_EQ(sCountsSeen.load(), 0);  // both reset before the thread started
    EXPECT_FALSE(sScanning.load());
    uitest::saveScreenArtifact("quick_job");
    EXPECT_EQ(uitest::inkBox(kTextLine, kBackground).w, 0);
}

TEST_F(ScanningAnim, ASlowJobShowsTheAnimationUntilItEnds) {
    sDelayMs = 700;
    sScanningCount = 5;
    sTotalCount = 9;
    EXPECT_EQ(runScanningJob("rombrowser", job, nullptr, &mData, false), 42);
    EXPECT_EQ(sCountsSeen.load(), 5009);  // a starter without count keeps them
    uitest::saveScreenArtifact("slow_job");
    EXPECT_GT(uitest::inkBox(kTextLine, kBackground).w, 40);  // "Scan Games"
}

TEST_F(ScanningAnim, AStarterThatShowsTheCountStartsItAtZero) {
    sDelayMs = 0;
    sScanningCount = 5;
    sTotalCount = 9;
    mData.showCount = true;
    sDelayMs = 700;
    sTotalCount = 9;
    mData.title = "Search";
    runScanningJob("rombrowser", job, nullptr, &mData, false);
    uitest::saveScreenArtifact("counting_job");
    EXPECT_EQ(sCountsSeen.load(), 9);
}

}  // namespace
