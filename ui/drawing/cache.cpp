/*
 * Keeps loaded surfaces in lists ordered by last use and runs background jobs on a single thread,
 * each object guarding its state with its own mutex. A job that fills a cache reads generation
 * first, does its slow work without the lock, then calls putIfGeneration, so a clear in between
 * gets the result released instead of stored. The worker thread takes jobs from the front of its
 * queue, and the destructor joins it before freeing what it uses.
 */
#include "cache.h"

#include "screenwrapper.h"
#include "theme_path.h"
#include "tool_runner.h"

#include <cstdlib>

LRUCache::LRUCache(ItemReleaser releaser, int maxSize)
    : mReleaser(releaser), mLock(SDL_CreateMutex()), mMaxSize(maxSize) {}

LRUCache::~LRUCache() {
    clear();
    SDL_DestroyMutex(mLock);
}

// The temporary reference ends with this call, so from then on the bare pointer relies on the
// cache's own hold.
void* LRUCache::get(std::string key) { return getShared(std::move(key)).get(); }

std::shared_ptr<void> LRUCache::getShared(std::string key) {
    SDL_LockMutex(mLock);
    std::shared_ptr<void> value;
    for (auto it = mCache.begin(); it != mCache.end(); ++it) {
        if (it->key == key) {
            // Moves the list node itself, so neither the key nor the value is copied and the entry
            // becomes the last to be evicted.
            mCache.splice(mCache.begin(), mCache, it);
            value = mCache.front().value;
            break;
        }
    }
    SDL_UnlockMutex(mLock);
    return value;
}

// The caller holds mLock. A key already present is not replaced: the new entry lies in front and
// is found first, while the older one stays until evicted or cleared. With mMaxSize 15, a put at
// 15 entries grows the list to 16, and the next one first drops it back to 15.
void LRUCache::putLocked(std::string key, void* value) {
    // Checked before inserting: the cache may hold mMaxSize + 1 entries.
    while (static_cast<int>(mCache.size()) > mMaxSize) mCache.pop_back();
    // The deleter captures this copy rather than the cache, because a reference from getShared may
    // outlive the cache.
    ItemReleaser releaser = mReleaser;
    mCache.push_front(CacheItem{std::move(key), std::shared_ptr<void>(value, [releaser](void* held) {
                                    if (releaser) releaser(held);
                                })});
}

int LRUCache::put(std::string key, void* value) {
    SDL_LockMutex(mLock);
    putLocked(std::move(key), value);
    SDL_UnlockMutex(mLock);
    return 0;
}

int LRUCache::putIfGeneration(std::string key, void* value, unsigned generation) {
    SDL_LockMutex(mLock);
    // Compared and inserted under one lock, so no clear can slip in between.
    const bool current = generation == mGeneration;
    if (current) putLocked(std::move(key), value);
    SDL_UnlockMutex(mLock);
    if (current) return 0;
    // On -1 the value has already been given to the releaser, so the caller must not use it again.
    if (mReleaser) mReleaser(value);
    return -1;
}

unsigned LRUCache::generation() {
    SDL_LockMutex(mLock);
    unsigned generation = mGeneration;
    SDL_UnlockMutex(mLock);
    return generation;
}

void LRUCache::clear() {
    SDL_LockMutex(mLock);
    // Front to back, each entry let go on its own.
    while (!mCache.empty()) mCache.pop_front();
    ++mGeneration;
    SDL_UnlockMutex(mLock);
}

int LRUCache::size() {
    SDL_LockMutex(mLock);
    int n = static_cast<int>(mCache.size());
    SDL_UnlockMutex(mLock);
    return n;
}

void BGEffectWorker::work() {
    // The script's path comes from a folder on the card: it goes to sh as
    // one argument, so no character of a folder name reaches a shell line.
    if (!mScript.empty()) {
        const char* const argv[] = {"sh", mScript.c_str(), nullptr};
        tool_runner::run(argv);
    }
}

BGWorkThread::BGWorkThread(int maxQueueLen)
    : mMaxQueueLen(maxQueueLen),
      mLock(SDL_CreateMutex()),
      mCond(SDL_CreateCond()),
      mIdle(SDL_CreateCond()),
      mThread(nullptr),
      mRunning(true) {
    // Started last, since the new thread may read the lock, the conditions and the flags at once.
    mThread = SDL_CreateThread(work_thread, "bgworker", this);
}

BGWorkThread::~BGWorkThread() {
    SDL_LockMutex(mLock);
    // Changed under the lock, so the worker cannot miss the signal between its test of mRunning
    // and its wait. A job already running is finished before the join returns; queued ones are
    // deleted unrun.
    mRunning = false;
    SDL_CondSignal(mCond);
    SDL_UnlockMutex(mLock);
    SDL_WaitThread(mThread, nullptr);
    SDL_DestroyMutex(mLock);
    SDL_DestroyCond(mCond);
    SDL_DestroyCond(mIdle);
    for (BGWorker* job : mQueue) delete job;
    mQueue.clear();
}

int BGWorkThread::addWorker(BGWorker* job) {
    SDL_LockMutex(mLock);
    // The running job has left the queue and does not count. With a limit of 1, a new job
    // therefore replaces the one still waiting, never the one at work.
    if (static_cast<int>(mQueue.size()) >= mMaxQueueLen && !mQueue.empty()) {
        BGWorker* oldest = mQueue.back();
        mQueue.pop_back();
        delete oldest;
    }
    mQueue.push_front(job);
    SDL_CondSignal(mCond);
    SDL_UnlockMutex(mLock);
    return 0;
}

void BGWorkThread::dropQueued() {
    SDL_LockMutex(mLock);
    std::list<BGWorker*> dropped;
    dropped.swap(mQueue);
    SDL_UnlockMutex(mLock);
    // Deleted outside the lock, as the worker deletes its jobs.
    for (BGWorker* job : dropped) delete job;
}

void BGWorkThread::dropQueuedAndWait() {
    // Emptied first, so the worker cannot move on to another of the old jobs during the wait.
    dropQueued();
    SDL_LockMutex(mLock);
    while (mBusy) SDL_CondWait(mIdle, mLock);
    SDL_UnlockMutex(mLock);
}

int BGWorkThread::work_thread(void* self) {
    BGWorkThread* thread = static_cast<BGWorkThread*>(self);
    if (!thread) return 0;
    for (;;) {
        SDL_LockMutex(thread->mLock);
        if (!thread->mRunning) {
            SDL_UnlockMutex(thread->mLock);
            return 0;
        }
        if (thread->mQueue.empty()) {
            // A wake-up proves nothing by itself, so the loop starts over and tests mRunning and
            // the queue again.
            SDL_CondWait(thread->mCond, thread->mLock);
            SDL_UnlockMutex(thread->mLock);
            continue;
        }
        BGWorker* job = thread->mQueue.front();
        thread->mQueue.pop_front();
        // Set under the same lock as the removal, so dropQueuedAndWait sees a job either in the
        // queue or as busy.
        thread->mBusy = true;
        SDL_UnlockMutex(thread->mLock);
        if (job) {
            job->work();
            job->notify();
            delete job;
        }
        SDL_LockMutex(thread->mLock);
        thread->mBusy = false;
        SDL_CondBroadcast(thread->mIdle);
        SDL_UnlockMutex(thread->mLock);
    }
}

// Built before main, destroyed after it in reverse order.
LRUCache gTextSurfaceCache(release_zorviksurface, 100);
LRUCache gBgCache(release_surface, 15);
LRUCache gIconCache(release_surface, 100);
// Defined after the caches and so destroyed before them: its thread has ended by the time they go.
BGWorkThread mBGEffectThread(1);

// The key is the name alone, without gThemePath, so an entry outlasts a change of theme until it
// is evicted or the cache is cleared.
ZorvikSurface* getIconFromCache(const char* name) {
    if (!name) return nullptr;
    if (void* cached = gIconCache.get(name)) return static_cast<ZorvikSurface*>(cached);
    ZorvikSurface* loaded = LoadZorvikSurface(gThemePath, name);
    if (loaded) gIconCache.put(name, loaded);
    return loaded;
}

void releaseSurfaceCaches() {
    gTextSurfaceCache.clear();
    gBgCache.clear();
    gIconCache.clear();
}
