// The SD card test's measurement on cards of the simulated device: a
// 4 MiB card takes the whole file and gives it back, a 1 MiB card stops
// the write early, and the empty card folder is never written into.
#include "card_bench.h"

#include <gtest/gtest.h>

#include "devsim.h"

namespace {

class CardBenchTest : public ::testing::Test {
protected:
    void TearDown() override { devsim::unmountCard(kCardMountPoint); }
    // Runs the bench as the window's thread does, counting redraw requests.
    void run() {
        runCardBench(kCardTestFile, isCardMounted(), mBench, [this] { ++mRedraws; });
    }
    CardBench mBench;
    int mRedraws = 0;
};

TEST_F(CardBenchTest, CardsOfFourAndOneMebibyteAndNone) {
    struct Case {
        size_t card;  // 0: no card mounted
        bool mounted, passed;
    };
    const Case cases[] = {{4 << 20, true, true}, {1 << 20, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        if (c.card) {
            ASSERT_EQ(devsim::mountCard(kCardMountPoint, c.card), 0);
        }
        EXPECT_EQ(isCardMounted(), c.mounted);
        mBench.written = mBench.read = 0;
        mBench.writeDone = mBench.readDone = false;
        mRedraws = 0;
        run();
        EXPECT_TRUE(mBench.writeDone && mBench.readDone);
        EXPECT_EQ(cardBenchPassed(mBench), c.passed);
        EXPECT_LE(mBench.read, mBench.written);
        EXPECT_GE(mRedraws, 2);  // at least each phase's end
        if (c.passed) {
            EXPECT_EQ(devsim::readFile(kCardTestFile), std::string(kCardTestBytes, 'b'));
        } else if (c.mounted) {
            // Buffered writes: the last buffer's failure shows at the flush, and the read finds what is there.
            EXPECT_LT(mBench.written, kCardTestBytes);
            EXPECT_LE(mBench.read, 1 << 20);
        } else {
            EXPECT_EQ(mBench.written + mBench.read, 0);
            EXPECT_FALSE(devsim::fileExists(kCardTestFile));
        }
        if (c.card) {
            ASSERT_EQ(devsim::unmountCard(kCardMountPoint), 0);
        }
    }
}

// A file that changes between the phases: the read stops at the first block that is not all b.
TEST_F(CardBenchTest, ReadStopsAtAForeignBlock) {
    ASSERT_EQ(devsim::mountCard(kCardMountPoint, 4 << 20), 0);
    std::string content(kCardTestBytes, 'b');
    content[3 * kCardTestBlock + 5] = 'x';
    CardBench bench;
    runCardBench(kCardTestFile, true, bench, [&] {
        if (bench.writeDone && !bench.readDone) devsim::writeFile(kCardTestFile, content);
    });
    EXPECT_EQ(bench.written, kCardTestBytes);
    EXPECT_EQ(bench.read, 4 * kCardTestBlock);
    EXPECT_FALSE(cardBenchPassed(bench));
}

TEST_F(CardBenchTest, TheMountPoint) {
    // A mount whose point only begins with the card's folder is not the card.
    ASSERT_EQ(devsim::mountCard("/mnt/SDCARD2", 1 << 20), 0);
    EXPECT_FALSE(isCardMounted());
    devsim::unmountCard("/mnt/SDCARD2");
}

TEST(CardSpeedTest, MebibytesPerSecond) {
    EXPECT_DOUBLE_EQ(cardSpeed(kCardTestBytes, 1000), 2.0);
    EXPECT_DOUBLE_EQ(cardSpeed(kCardTestBytes, 4000), 0.5);  // a write of more than 2.048 s
}

}  // namespace
