// The launcher's long-lived objects as main finds them (all empty, the
// effect worker idle), and the effect worker at exit: a running job is
// waited for, a queued one deleted without being run.
#include "launcher_globals.h"
#include "cache.h"
#include "catalogue_lists.h"
#include "devsim.h"
#include "langutil.h"
#include "launcher_key_shm.h"
#include "pinyin.h"
#include "recent_list.h"
#include "skin.h"
#include "theme_list.h"
#include "zorvik_window.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// The state letter of this process's thread named name ('S' sleeping), or 0.
char threadState(const std::string& name) {
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return 0;
    char state = 0;
    while (dirent* task = readdir(tasks)) {
        const std::string folder = std::string("/proc/self/task/") + task->d_name;
        if (devsim::readFile(folder + "/comm") != name + "\n") continue;
        const std::string stat = devsim::readFile(folder + "/stat");
        const size_t end = stat.rfind(')');
        if (end != std::string::npos && end + 2 < stat.size()) state = stat[end + 2];
    }
    closedir(tasks);
    return state;
}

TEST(LauncherGlobals, EveryObjectIsEmptyAndTheEffectWorkerWaitsWhenMainStarts) {
    EXPECT_EQ(gTextSurfaceCache.size(), 0);
    EXPECT_EQ(gBgCache.size(), 0);
    EXPECT_EQ(gIconCache.size(), 0);
    EXPECT_TRUE(gPinyinMap.empty());
    EXPECT_TRUE(getLangList()->empty());
    EXPECT_TRUE(gRecentList.empty());
    EXPECT_TRUE(gAppList.empty() && gPortList.empty());
    EXPECT_TRUE(gEmuList.empty() && gRAList.empty() && gBestEmuList.empty() && gBuiltInEmuList.empty());
    EXPECT_TRUE(gThemeList.empty());
    EXPECT_TRUE(gRomIdxs.empty());
    EXPECT_TRUE(gAppIconList.empty());
    EXPECT_TRUE(gPopupList.empty());
    EXPECT_TRUE(gDefaultTheme.name.empty() && gDefaultTheme.folder.empty());
    EXPECT_FALSE(isKeyShmAttached(launcherKeyShm()));
    // Waiting for its first job on its condition.
    EXPECT_TRUE(devsim::waitFor([] { return threadState("bgworker") == 'S'; })) << threadState("bgworker");
}

// A job that tells what happened to it on standard error, which the death
// test reads.
class TellingJob : public BGWorker {
public:
    TellingJob(const char* name, std::atomic<bool>* started, int workMs)
        : mName(name), mStarted(started), mWorkMs(workMs) {}
    ~TellingJob() override { fprintf(stderr, "%s %s\n", mName, mRan ? "deleted after its work" : "deleted unrun"); }
    void work() override {
        if (mStarted) *mStarted = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(mWorkMs));
        mRan = true;
        fprintf(stderr, "%s worked\n", mName);
    }
    void notify() override {}

private:
    const char* mName;
    std::atomic<bool>* mStarted;
    int mWorkMs;
    bool mRan = false;
};

TEST(LauncherGlobals, AtExitTheRunningEffectJobEndsAndTheQueuedOneIsDeletedUnrun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atomic<bool> started{false};
            mBGEffectThread.addWorker(new TellingJob("running", &started, 300));
            while (!started) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            mBGEffectThread.addWorker(new TellingJob("queued", nullptr, 0));
            exit(0);
        },
        ::testing::ExitedWithCode(0), "running worked\nrunning deleted after its work\nqueued deleted unrun\n");
}

}  // namespace
