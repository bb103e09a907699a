// The pause between busy animation frames: it ends as soon as the job does
// and lasts its whole length while the job runs.
#include "scan_state.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(BusyFramePause, EndsWithTheJobAndOtherwiseLastsTheFrame) {
    // A job that ends during the pause: a frame of a minute is cut short.
    int checks = 0;
    EXPECT_FALSE(waitFrameWhile(60000, [&] { return ++checks < 4; }));
    EXPECT_EQ(checks, 4);
    // A job that runs on: the whole pause.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(waitFrameWhile(30, [] { return true; }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

}  // namespace
