// A shot for the eye: the counting scanning animation in the built-in
// theme, as a player sees it before the search over all emulators.
#include "scan_state.h"
#include "scanning_anim.h"
#include "theme_fixture.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

namespace {

int countingJob(void*) {
    for (int i = 0; i < 90; ++i) {
        SDL_Delay(10);
        sScanningCount.fetch_add(1);
    }
    sScanning.store(false, std::memory_order_release);
    return 0;
}

TEST(ScanningLook, CountingInTheBuiltInTheme) {
    ASSERT_TRUE(uitest::startThemedScreen("/tmp/scananim-look"));
    sTotalCount = 120;
    ScanningData data{34, true, nullptr, "", "", ""};
    EXPECT_EQ(runScanningJob("rombrowser", countingJob, nullptr, &data, false), 0);
    uitest::saveScreenArtifact("counting_builtin_theme");
    EXPECT_GE(sScanningCount.load(), 90);
}

}  // namespace
