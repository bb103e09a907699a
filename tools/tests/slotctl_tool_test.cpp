/*
 * Runs the installed slotctl as a separate process and checks its output and the shared memory
 * block behind it. The fixture removes the block around a test, so a run starts without earlier
 * values. The tests cover the listing, writes seen from another process, slot numbers out of range
 * and a block that cannot be attached.
 */
#include <gtest/gtest.h>
#include <sys/shm.h>

#include <string>
#include <vector>

#include "devsim.h"
#include "slotctl.h"

namespace {

const char kSlotctl[] = "/usr/zorvik/bin/slotctl";
// Has to be the key that InitKeyShm uses; otherwise removeBlock would miss the block the tool
// works on.
const key_t kBlockKey = 0x4E4F4D4B;

// Without IPC_CREAT, shmget finds an existing block and creates none; a missing one gives a
// negative id and there is nothing to remove.
void removeBlock() {
    int id = shmget(kBlockKey, 0, 0);
    if (id >= 0) shmctl(id, IPC_RMID, nullptr);
}

devsim::RunResult slotctl(std::vector<std::string> args) {
    args.insert(args.begin(), kSlotctl);
    return devsim::runProgram(args);
}

class SlotctlTest : public ::testing::Test {
protected:
    void SetUp() override { removeBlock(); }
    // Also clears away the undersized block of the last test, which would otherwise outlive the
    // process.
    void TearDown() override { removeBlock(); }
};

// The system fills a new shared memory segment with zeros, which is why the slots read 0.
TEST_F(SlotctlTest, ListingOfAFreshBlock) {
    devsim::RunResult run = slotctl({});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "ZORVIK slotctl\n"
              "[read]\n"
              "  /usr/zorvik/bin/slotctl key\n\n"
              "[write]\n"
              "  /usr/zorvik/bin/slotctl key value\n\n"
              "key 0 vol value 0\n"
              "key 1 brightness value 0\n"
              "key 2 keymap value 0\n"
              "key 3 mute value 0\n"
              "key 4 vol_changed value 0\n"
              "key 5 bgmvol value 0\n"
              "key 6 netplay value 0\n"
              "key 7 cpufreq value 0\n"
              "key 8 ledswitch value 0\n"
              "key 9 menustylel1 value 0\n"
              "key 10 ledvalue value 0\n"
              "key 11 menustylel2 value 0\n"
              "key 12 rumblelevel value 0\n"
              "key 13 dimtime value 0\n");
}

// The cases share one block and their order matters: the third sees the 99 that the first stored.
// "vol" is parsed as a number, not looked up as a label, and having no digits it means key 0.
// 4294967297 keeps its low 32 bits, which are 1.
TEST_F(SlotctlTest, WritesReachOtherProcessesAtOnce) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
        MonitorValue slot;
        int stored;
    } cases[] = {
        {{"0", "99"}, "key 0 value 0 => 99\n", MONITOR_VOLUME, 99},
        {{"13", "-1", "ignored"}, "key 13 value 0 => -1\n", MONITOR_DIM_TIME, -1},
        {{"vol", "5"}, "key 0 value 99 => 5\n", MONITOR_VOLUME, 5},
        {{" 3", "xyz"}, "key 3 value 0 => 0\n", MONITOR_MUTE, 0},
        {{"1", "12abc"}, "key 1 value 0 => 12\n", MONITOR_BRIGHTNESS, 12},
        {{"2", "4294967297"}, "key 2 value 0 => 1\n", MONITOR_KEYMAP, 1},
    };
    KeyShmInfo info;
    for (const Case& c : cases) {
        devsim::RunResult run = slotctl(c.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.out) << c.args[0];
        // Attaches from the test process after slotctl has exited, so the value must have stayed
        // in the block.
        ASSERT_GE(InitKeyShm(&info), 0);
        EXPECT_EQ(GetKeyShm(&info, c.slot), c.stored) << c.args[0];
        UninitKeyShm(&info);
    }
    EXPECT_EQ(slotctl({"1"}).out, "12\n");
}

// Valid slots are 0 to 13, so 14 is the first one past the end. A refusal shows on stderr, while
// the exit status stays 0.
TEST_F(SlotctlTest, SlotOutsideTheRangeIsRefused) {
    for (const char* key : {"14", "-1", "100"}) {
        std::string message = std::string("key ") + key + " out of range [0-14)\n";
        devsim::RunResult write = slotctl({key, "3"});
        devsim::RunResult read = slotctl({key});
        EXPECT_EQ(write.status, 0) << key;
        EXPECT_EQ(write.out, "") << key;
        EXPECT_EQ(write.err, message) << key;
        EXPECT_EQ(read.status, 0) << key;
        EXPECT_EQ(read.out, "") << key;
        EXPECT_EQ(read.err, message) << key;
    }
    // Nothing was written anywhere.
    EXPECT_EQ(slotctl({"0"}).out, "0\n");
}

TEST_F(SlotctlTest, BlockThatCannotBeAttached) {
    // Occupies the key with 16 bytes. Asking shmget for 104 bytes of that existing segment then
    // fails with EINVAL, the "Invalid argument" expected below.
    int small = shmget(kBlockKey, 16, IPC_CREAT | 0666);
    ASSERT_GE(small, 0);
    devsim::RunResult run = slotctl({"0"});
    EXPECT_EQ(run.status, 0);
    // GetKeyShm gives -1 without an attached block, and the tool prints that as the value. main
    // still runs through to UninitKeyShm, hence three messages in this order.
    EXPECT_EQ(run.out, "-1\n");
    EXPECT_EQ(run.err,
              "[InitKeyShm]: shmget failed, error is Invalid argument, size 104\n"
              "[GetKeyShm] invalid addr\n"
              "[UninitKeyShm] invalid addr\n");
}

}  // namespace
