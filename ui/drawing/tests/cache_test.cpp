/*
 * Checks an LRU cache and a background job thread by recording what happens to the values and jobs
 * they are given. The cache tests pass a release function that appends to a global list, so they
 * can compare which values were released and in what order. In the thread tests, jobs write their
 * work, notify and delete events to a shared Journal under its mutex. A gated first job holds the
 * worker, so the queue's content is known while the test adds jobs and looks at what was dropped.
 */
#include "cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Global because the release function receives nothing but the value. SetUp empties it so that
// tests don't see each other's entries.
std::vector<std::string> gReleased;
void recordRelease(void* value) { gReleased.push_back(*static_cast<std::string*>(value)); }

// The values are members, so they outlive the caches in the test bodies, whose destructors still
// read them through recordRelease.
struct ReleaseLog : ::testing::Test {
    void SetUp() override { gReleased.clear(); }
    std::string a{"a"}, b{"b"}, c{"c"}, d{"d"};
};

// With a limit of 2, the third put finds 2 entries, which is not over the limit, and makes 3. The
// fourth finds 3, evicts "a" and ends at 3 again.
TEST_F(ReleaseLog, EvictionChecksSizeBeforeInsertingSoOneExtraEntryStays) {
    LRUCache cache(recordRelease, 2);
    cache.put("a", &a);
    cache.put("b", &b);
    cache.put("c", &c);
    EXPECT_EQ(cache.size(), 3);
    EXPECT_TRUE(gReleased.empty());
    cache.put("d", &d);
    EXPECT_EQ(cache.size(), 3);
    ASSERT_EQ(gReleased, std::vector<std::string>{"a"});
    EXPECT_EQ(cache.get("a"), nullptr);
}

// The get changes the order from c, b, a to a, c, b, so the next put evicts "b".
TEST_F(ReleaseLog, GetMovesTheEntryToTheFront) {
    LRUCache cache(recordRelease, 2);
    cache.put("a", &a);
    cache.put("b", &b);
    cache.put("c", &c);
    EXPECT_EQ(cache.get("a"), &a);  // "b" is now the oldest
    cache.put("d", &d);
    EXPECT_EQ(gReleased, std::vector<std::string>{"b"});
    EXPECT_EQ(cache.get("a"), &a);
}

// A second put doesn't replace the first entry, so both values stay owned by the cache and both
// count towards its size.
TEST_F(ReleaseLog, SameKeyTwiceKeepsBothAndGetFindsTheNewer) {
    LRUCache cache(recordRelease, 10);
    cache.put("k", &a);
    cache.put("k", &b);
    EXPECT_EQ(cache.size(), 2);
    EXPECT_EQ(cache.get("k"), &b);
}

TEST_F(ReleaseLog, KeysCompareAsWholeByteStrings) {
    LRUCache cache(recordRelease, 10);
    // The length of 3 is needed: built from the literal alone, the string would end at the zero
    // byte and equal "x".
    cache.put(std::string("x\0y", 3), &a);
    EXPECT_EQ(cache.get("x"), nullptr);
    EXPECT_EQ(cache.get(std::string("x\0y", 3)), &a);
}

// Clearing releases the newest first. The destructor then releases just "c", which shows that
// cleared values are not released again.
TEST_F(ReleaseLog, ClearAndDestructionReleaseEveryValueOnce) {
    {
        LRUCache cache(recordRelease, 10);
        cache.put("a", &a);
        cache.put("b", &b);
        cache.clear();
        EXPECT_EQ(gReleased, (std::vector<std::string>{"b", "a"}));
        EXPECT_EQ(cache.size(), 0);
        cache.put("c", &c);
    }
    EXPECT_EQ(gReleased, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(ReleaseLog, ASharedReferenceOutlivesEvictionAndClear) {
    // With a limit of 0, the first put still stays, and the second evicts it.
    LRUCache cache(recordRelease, 0);
    cache.put("a", &a);
    std::shared_ptr<void> held = cache.getShared("a");
    cache.put("b", &b);  // evicts "a" from the cache
    EXPECT_EQ(cache.get("a"), nullptr);
    std::shared_ptr<void> second = cache.getShared("b");
    cache.clear();
    // Both entries have left the cache, but the shared references delay their release until each
    // is reset.
    EXPECT_TRUE(gReleased.empty());
    EXPECT_EQ(held.get(), &a);
    held.reset();
    second.reset();
    EXPECT_EQ(gReleased, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(cache.getShared("missing"), nullptr);
}

// The clear makes the earlier generation number stale. A put with that number returns -1 and
// releases the value, so the caller must not use or free it afterwards.
TEST_F(ReleaseLog, APutAfterAClearOfItsGenerationIsReleasedNotKept) {
    LRUCache cache(recordRelease, 10);
    const unsigned before = cache.generation();
    EXPECT_EQ(cache.putIfGeneration("a", &a, before), 0);
    cache.clear();
    EXPECT_EQ(gReleased, std::vector<std::string>{"a"});
    EXPECT_EQ(cache.putIfGeneration("b", &b, before), -1);
    EXPECT_EQ(gReleased, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(cache.get("b"), nullptr);
    EXPECT_EQ(cache.putIfGeneration("c", &c, cache.generation()), 0);
    EXPECT_EQ(cache.get("c"), &c);
}

TEST(LRUCacheNoReleaser, ForgetsValuesSilently) {
    LRUCache cache(nullptr, 0);
    int one = 1;
    cache.put("a", &one);
    cache.put("b", &one);  // evicts "a" without a releaser
    EXPECT_EQ(cache.get("a"), nullptr);
    EXPECT_EQ(cache.get("b"), &one);
}

// Jobs record what happened to them; a gate holds the worker busy.
struct Journal {
    // Guards the three fields below. One condition variable serves them all, so every wait has a
    // predicate and every change wakes all waiters.
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> events;
    bool gateOpen = false;
    bool busy = false;

    void add(const std::string& event) {
        std::lock_guard<std::mutex> hold(lock);
        events.push_back(event);
        changed.notify_all();
    }
    void openGate() {
        std::lock_guard<std::mutex> hold(lock);
        gateOpen = true;
        changed.notify_all();
    }
    // Returns once the gated job is running and thus no longer waiting in the queue.
    void waitUntilBusy() {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [this] { return busy; });
    }
    // Uses at least, not exactly, because more events may arrive before this thread wakes. There
    // is no time limit.
    void waitForEvents(size_t count) {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [&] { return events.size() >= count; });
    }
    std::vector<std::string> snapshot() {
        std::lock_guard<std::mutex> hold(lock);
        return events;
    }
};

class RecordingJob : public BGWorker {
public:
    RecordingJob(Journal& journal, std::string name, bool gated = false)
        : mJournal(journal), mName(std::move(name)), mGated(gated) {}
    // Deletion is recorded too, so a job dropped unrun still leaves a trace. The journal must
    // outlive the thread, which is why tests declare it first.
    ~RecordingJob() override { mJournal.add("delete " + mName); }
    void work() override {
        if (mGated) {
            // The lock ends with this block. The add below takes the same mutex, which can't be
            // locked twice by one thread.
            std::unique_lock<std::mutex> hold(mJournal.lock);
            mJournal.busy = true;
            mJournal.changed.notify_all();
            mJournal.changed.wait(hold, [this] { return mJournal.gateOpen; });
        }
        mJournal.add("work " + mName);
    }
    void notify() override { mJournal.add("notify " + mName); }

private:
    Journal& mJournal;
    std::string mName;
    bool mGated;
};

// Keeps the worker busy with a job that waits for the gate.
void occupy(BGWorkThread& thread, Journal& journal, const std::string& name) {
    thread.addWorker(new RecordingJob(journal, name, true));
    // Without this wait, a job added next could be picked before the gated one, since the newest
    // runs first.
    journal.waitUntilBusy();
}

void addJobs(BGWorkThread& thread, Journal& journal, std::initializer_list<const char*> names) {
    for (const char* name : names) thread.addWorker(new RecordingJob(journal, name));
}

TEST(BGWorkThread, RunsWorkThenNotifyThenDeletes) {
    Journal journal;
    BGWorkThread thread(10);
    thread.addWorker(new RecordingJob(journal, "1"));
    journal.waitForEvents(3);
    EXPECT_EQ(journal.snapshot(), (std::vector<std::string>{"work 1", "notify 1", "delete 1"}));
}

TEST(BGWorkThread, NewestFirstAndAFullQueueDropsItsOldestUnrun) {
    Journal journal;
    BGWorkThread thread(10);
    occupy(thread, journal, "busy");
    // Twelve jobs for ten places: adding 11 drops 1, and adding 12 drops 2.
    for (int i = 1; i <= 12; ++i) thread.addWorker(new RecordingJob(journal, std::to_string(i)));
    std::vector<std::string> dropped = journal.snapshot();
    EXPECT_EQ(dropped, (std::vector<std::string>{"delete 1", "delete 2"}));
    journal.openGate();
    // Two dropped jobs give one event each, and the busy job and the ten others give three each,
    // 35 in all.
    journal.waitForEvents(2 + 3 + 10 * 3);
    std::vector<std::string> all = journal.snapshot();
    std::vector<std::string> worked;
    for (const std::string& event : all) {
        if (event.rfind("work ", 0) == 0) worked.push_back(event.substr(5));
    }
    EXPECT_EQ(worked, (std::vector<std::string>{"busy", "12", "11", "10", "9", "8", "7", "6", "5", "4", "3"}));
}

TEST(BGWorkThread, QueueOfOneReplacesAWaitingJobButNotTheRunningOne) {
    Journal journal;
    {
        BGWorkThread thread(1);
        occupy(thread, journal, "A");
        addJobs(thread, journal, {"B", "C"});  // B waits: dropped unrun
        EXPECT_EQ(journal.snapshot(), std::vector<std::string>{"delete B"});
        journal.openGate();
        // One event for the dropped B and three each for A and C.
        journal.waitForEvents(1 + 3 + 3);
    }
    EXPECT_EQ(journal.snapshot(), (std::vector<std::string>{"delete B", "work A", "notify A", "delete A", "work C",
                                                            "notify C", "delete C"}));
}

TEST(BGWorkThread, DestructionDeletesWaitingJobsWithoutRunningThem) {
    Journal journal;
    {
        BGWorkThread thread(10);
        occupy(thread, journal, "busy");
        addJobs(thread, journal, {"1", "2", "3"});
        thread.addWorker(nullptr);  // a null job is skipped
        // The gate has to open before the destructor runs, because the running job can't end
        // without it.
        journal.openGate();
        // Leaving the scope stops the thread after the running job.
    }
    std::vector<std::string> all = journal.snapshot();
    int worked = 0;
    for (const std::string& event : all) worked += event.rfind("work ", 0) == 0 ? 1 : 0;
    // The running job finishes; the waiting ones are deleted exactly once
    // each (whether the worker reached them first depends on timing).
    EXPECT_GE(worked, 1);
    for (const char* name : {"1", "2", "3", "busy"}) {
        EXPECT_EQ(std::count(all.begin(), all.end(), std::string("delete ") + name), 1) << name;
    }
}

TEST(BGWorkThread, DropQueuedAndWaitDeletesTheQueueAndReturnsAfterTheRunningJob) {
    Journal journal;
    BGWorkThread thread(10);
    occupy(thread, journal, "busy");
    addJobs(thread, journal, {"0"});
    thread.dropQueued();  // returns with the job still running
    EXPECT_EQ(journal.snapshot(), std::vector<std::string>{"delete 0"});
    addJobs(thread, journal, {"1", "2"});
    std::atomic<bool> returned{false};
    // On a thread of its own, since the call blocks until the gate opens, and this thread has to
    // open it.
    std::thread dropper([&] {
        thread.dropQueuedAndWait();
        returned = true;
    });
    // These are the deletions of "0", "1" and "2".
    journal.waitForEvents(3);  // the queued jobs go at once, unrun
    // Gives a call that returns too early the time to show it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(returned);  // still waiting for the running job
    journal.openGate();
    dropper.join();
    std::vector<std::string> all = journal.snapshot();
    // Three deletions of queued jobs plus the three events of the busy job.
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(all.end() - 3, all.end()),
              (std::vector<std::string>{"work busy", "notify busy", "delete busy"}));
    for (const char* name : {"1", "2"}) EXPECT_EQ(std::count(all.begin(), all.end(), std::string("delete ") + name), 1);

    addJobs(thread, journal, {"after"});  // the thread keeps serving
    // Six events so far and three from the new job.
    journal.waitForEvents(9);
    EXPECT_EQ(journal.snapshot().back(), "delete after");
    thread.dropQueuedAndWait();  // idle: returns at once
}

}  // namespace
