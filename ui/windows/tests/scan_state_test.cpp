// The pause between busy animation frames: it ends as soon as the job does
// and lasts its whole length while the job runs.
#include "scan_state.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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

// A job's thread that ends while the UI waits out a frame of a minute:
// the wait ends with it, however the two meet (no lost wake-up, no
// deadlock), and everything the job wrote is seen.
TEST(BusyFramePause, AJobEndingOnItsThreadEndsTheWait) {
    for (int round = 0; round < 200; ++round) {
        int written = 0;
        sScanning.store(true, std::memory_order_release);
        std::thread job([&written, round] {
            for (int spin = 0; spin < round % 4; ++spin) std::this_thread::yield();
            written = round;
            endScanning();
        });
        EXPECT_FALSE(waitFrameWhile(60000, [] { return sScanning.load(std::memory_order_acquire); }));
        EXPECT_EQ(written, round);
        job.join();
    }
}

}  // namespace
