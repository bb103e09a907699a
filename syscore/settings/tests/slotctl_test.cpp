/*
 * Checks the shared memory block that keeps the slots for several processes, from its creation to
 * the recovery of its lock. A test attaches a handle with InitKeyShm, reads and writes slots
 * through GetKeyShm and SetKeyShm, and detaches with UninitKeyShm. The block outlives its handles,
 * so the fixture removes it before and after each test. The lock tests also reach into the block
 * directly and therefore depend on its layout, and they use forked processes to act as a second
 * user.
 */
#include "slotctl.h"
#include "devsim.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace {

const key_t kBlockKey = 0x4E4F4D4B;

// Every test starts as on a fresh boot: no block with the key exists.
class KeyShmTest : public ::testing::Test {
protected:
    void SetUp() override { removeBlock(); }
    void TearDown() override { removeBlock(); }

    static void removeBlock() {
        // Size 0 without IPC_CREAT finds an existing block of whatever size, including the 16-byte
        // one a test makes, and never creates one.
        int id = shmget(kBlockKey, 0, 0);
        // A block that is still attached somewhere goes away at its last detach.
        if (id >= 0) shmctl(id, IPC_RMID, nullptr);
    }
};

// Runs child in a forked process and waits for it.
template <typename Body>
void inChildProcess(Body child) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        child();
        // Leaves without the exit handlers and without flushing the inherited stdio buffers, so
        // the child does not repeat output of the test program.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
}

TEST_F(KeyShmTest, FreshBlockIsZeroAndSharedBetweenHandles) {
    KeyShmInfo first;
    testing::internal::CaptureStderr();
    int id = InitKeyShm(&first);
    ASSERT_GE(id, 0);
    // A new block reads as zero in every slot; the defaults of the settings are not filled in
    // here.
    for (MonitorValue slot = 0; slot < MONITOR_VALUE_MAX; ++slot)
        EXPECT_EQ(GetKeyShm(&first, slot), 0) << "slot " << slot;

    shmid_ds stat;
    ASSERT_EQ(shmctl(id, IPC_STAT, &stat), 0);
    // The slots start at byte 48, and 14 slots of 4 bytes bring the size to 104.
    EXPECT_EQ(stat.shm_segsz, 104u);
    EXPECT_EQ(stat.shm_perm.mode & 0777, 0666);

    EXPECT_EQ(SetKeyShm(&first, MONITOR_VOLUME, 17), 0);
    EXPECT_EQ(SetKeyShm(&first, MONITOR_DIM_TIME, -1), 0);

    KeyShmInfo second;
    // The same id shows that the second handle joined the existing block, so it must see the
    // values written through the first.
    EXPECT_EQ(InitKeyShm(&second), id);
    EXPECT_EQ(GetKeyShm(&second, MONITOR_VOLUME), 17);
    EXPECT_EQ(GetKeyShm(&second, MONITOR_DIM_TIME), -1);
    EXPECT_EQ(UninitKeyShm(&second), 0);
    EXPECT_EQ(UninitKeyShm(&first), 0);

    // The values outlive every attachment.
    KeyShmInfo later;
    EXPECT_EQ(InitKeyShm(&later), id);
    EXPECT_EQ(GetKeyShm(&later, MONITOR_VOLUME), 17);
    UninitKeyShm(&later);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(KeyShmTest, KeysOutsideTheSlotsTouchNothing) {
    KeyShmInfo info;
    ASSERT_GE(InitKeyShm(&info), 0);
    const unsigned char* block = static_cast<const unsigned char*>(info.addr);
    // Memory is attached in whole pages, so the bytes behind the 104 of the block can be read too.
    // Slot 14 would begin at byte 104, and a stray write there shows in this copy.
    std::vector<unsigned char> before(block, block + 4096);

    for (MonitorValue key : {MonitorValue(MONITOR_VALUE_MAX), MonitorValue(15), MonitorValue(-1)}) {
        EXPECT_EQ(SetKeyShm(&info, key, 1234), -1) << key;
        // A result of -1 alone does not prove an error, because a slot may hold -1, as the dim
        // time does.
        EXPECT_EQ(GetKeyShm(&info, key), -1) << key;
    }
    // The block and the rest of its page are as they were.
    EXPECT_EQ(std::vector<unsigned char>(block, block + 4096), before);
    UninitKeyShm(&info);
}

TEST_F(KeyShmTest, UnusableHandleNamesTheCaller) {
    // A smaller block under the key makes the attach fail.
    int small = shmget(kBlockKey, 16, IPC_CREAT | 0666);
    ASSERT_GE(small, 0);
    KeyShmInfo info;
    testing::internal::CaptureStderr();
    // shmget answers EINVAL when 104 bytes are asked of an existing 16-byte block. The failed call
    // leaves the handle in a state the later calls recognise, and each of them prints one line
    // under its own name.
    EXPECT_EQ(InitKeyShm(&info), -1);
    EXPECT_EQ(GetKeyShm(&info, MONITOR_VOLUME), -1);
    EXPECT_EQ(SetKeyShm(&info, MONITOR_VOLUME, 3), -1);
    EXPECT_EQ(UninitKeyShm(&info), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[InitKeyShm]: shmget failed, error is Invalid argument, size 104\n"
              "[GetKeyShm] invalid addr\n"
              "[SetKeyShm] invalid addr\n"
              "[UninitKeyShm] invalid addr\n");
}

// The block opens with its mutex; the slots follow at byte 48.
pthread_mutex_t* blockMutex(const KeyShmInfo& info) { return static_cast<pthread_mutex_t*>(info.addr); }

// The offset counts bytes, so it is added to a char pointer before the cast to slots.
int32_t* blockSlots(const KeyShmInfo& info) { return reinterpret_cast<int32_t*>(static_cast<char*>(info.addr) + 48); }

TEST_F(KeyShmTest, LockLeftByADeadProcessIsRecovered) {
    if (devsim::underEmulation())
        GTEST_SKIP() << "qemu-user has no set_robust_list: a lock's dead owner is never reported";
    KeyShmInfo info;
    ASSERT_GE(InitKeyShm(&info), 0);
    ASSERT_EQ(SetKeyShm(&info, MONITOR_BRIGHTNESS, 6), 0);

    inChildProcess([] {
        KeyShmInfo child;
        if (InitKeyShm(&child) < 0) _exit(1);
        pthread_mutex_lock(blockMutex(child));
        // Written straight into the block under the lock, so the parent can tell whether a dead
        // owner's last change is kept.
        blockSlots(child)[MONITOR_BRIGHTNESS] = 9;
        // exits holding the lock
    });

    testing::internal::CaptureStderr();
    // The first call after the death gets the lock with EOWNERDEAD, marks the mutex consistent and
    // carries on. The 9 stays; nothing is rolled back.
    EXPECT_EQ(GetKeyShm(&info, MONITOR_BRIGHTNESS), 9);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[GetKeyShm]: pthread_mutex_lock() returned EOWNERDEAD\n"
              "[GetKeyShm]: pthread_mutex_consistent() returned 0\n");

    // The recovery is needed once: the next calls work and print nothing.
    testing::internal::CaptureStderr();
    EXPECT_EQ(SetKeyShm(&info, MONITOR_BRIGHTNESS, 4), 0);
    EXPECT_EQ(GetKeyShm(&info, MONITOR_BRIGHTNESS), 4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    UninitKeyShm(&info);
}

TEST_F(KeyShmTest, AttachingLeavesAHeldMutexAlone) {
    KeyShmInfo holder;
    ASSERT_GE(InitKeyShm(&holder), 0);
    ASSERT_EQ(pthread_mutex_lock(blockMutex(holder)), 0);

    // Another process attaches while the lock is held: the lock stays held.
    int lockSeenByChild = -1;
    // The child changes only its own copy of the variables, so its result has to come back through
    // a pipe.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    inChildProcess([&] {
        KeyShmInfo other;
        // trylock returns at once where a plain lock would wait for the parent, which is itself
        // waiting for the child. A result of -1 means the attach failed.
        int result = InitKeyShm(&other) < 0 ? -1 : pthread_mutex_trylock(blockMutex(other));
        if (write(pipeFds[1], &result, sizeof result) != sizeof result) _exit(1);
    });
    ASSERT_EQ(read(pipeFds[0], &lockSeenByChild, sizeof lockSeenByChild), (ssize_t)sizeof lockSeenByChild);
    close(pipeFds[0]);
    close(pipeFds[1]);
    // Had the attach set the mutex up anew, the child would have got the lock and reported 0.
    EXPECT_EQ(lockSeenByChild, EBUSY);

    ASSERT_EQ(pthread_mutex_unlock(blockMutex(holder)), 0);
    EXPECT_EQ(SetKeyShm(&holder, MONITOR_MUTE, 1), 0);
    UninitKeyShm(&holder);
}

TEST_F(KeyShmTest, ThreadsShareSlotsUnderTheLock) {
    KeyShmInfo info;
    ASSERT_GE(InitKeyShm(&info), 0);
    const int kRounds = 2000;
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([&info, t] {
            // Threads 0 and 2 share one slot, 1 and 3 the next. The sum relies on
            // MONITOR_MENULIST_STYLE_L2 following MONITOR_LED_BRIGHTNESS directly.
            MonitorValue slot = MONITOR_LED_BRIGHTNESS + MonitorValue(t % 2);
            for (int round = 0; round < kRounds; ++round) {
                SetKeyShm(&info, slot, round);
                GetKeyShm(&info, slot);
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    // Each writer ends with 1999, so the last write to a slot is 1999 whichever thread makes it.
    EXPECT_EQ(GetKeyShm(&info, MONITOR_LED_BRIGHTNESS), kRounds - 1);
    EXPECT_EQ(GetKeyShm(&info, MONITOR_MENULIST_STYLE_L2), kRounds - 1);
    UninitKeyShm(&info);
}

}  // namespace
