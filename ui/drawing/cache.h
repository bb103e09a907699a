// Least-recently-used cache of untyped values and the background job thread.
#pragma once

#include <SDL2/SDL.h>

class ZorvikSurface;

#include <list>
#include <memory>
#include <string>

typedef void (*ItemReleaser)(void* value);

struct CacheItem {
    std::string key;
    std::shared_ptr<void> value;  // released by the last holder
};

// Thread-safe: every operation holds the cache's own mutex. A value is
// released when the cache and every shared reference handed out by
// getShared have let it go; the cache drops its own under the lock, so a
// releaser must never use the same cache.
class LRUCache {
public:
    LRUCache(ItemReleaser releaser, int maxSize);
    ~LRUCache();
    LRUCache(const LRUCache&) = delete;
    LRUCache& operator=(const LRUCache&) = delete;

    // Null on a miss; a hit becomes the most recently used entry. Valid
    // only while the entry stays: a thread that shares the cache with
    // another one takes getShared instead.
    void* get(std::string key);
    // As get, but the value stays alive while the reference is held, even
    // after it is evicted or cleared.
    std::shared_ptr<void> getShared(std::string key);
    // Does not look for an existing entry: callers get() first.
    int put(std::string key, void* value);
    // Puts only while no clear has happened since generation() returned
    // generation; otherwise releases value and returns -1.
    int putIfGeneration(std::string key, void* value, unsigned generation);
    // Counts the clears: a job reads it before its work and puts with it.
    unsigned generation();
    void clear();
    int size();

private:
    void putLocked(std::string key, void* value);

    std::list<CacheItem> mCache;  // most recently used first
    ItemReleaser mReleaser;
    SDL_mutex* mLock;
    int mMaxSize;
    unsigned mGeneration = 0;
};

// One job of a BGWorkThread: work() then notify() run on the worker thread.
class BGWorker {
public:
    virtual ~BGWorker() {}
    virtual void work() = 0;
    virtual void notify() = 0;
};

// Runs an LED effect script of a page background with sh.
class BGEffectWorker : public BGWorker {
public:
    explicit BGEffectWorker(std::string script) : mScript(std::move(script)) {}
    void work() override;
    void notify() override {}

private:
    std::string mScript;
};

// One thread "bgworker" serving a bounded queue, newest job first; a full
// queue drops (deletes unrun) its oldest job.
class BGWorkThread {
public:
    explicit BGWorkThread(int maxQueueLen);
    ~BGWorkThread();
    BGWorkThread(const BGWorkThread&) = delete;
    BGWorkThread& operator=(const BGWorkThread&) = delete;

    // Takes ownership of job.
    int addWorker(BGWorker* job);
    // Deletes the queued jobs unrun; the running one goes on.
    void dropQueued();
    // Deletes the queued jobs unrun and returns once the running one (if
    // any) has been deleted, so nothing the jobs borrowed is used any
    // more. The thread keeps serving. Never called from a job.
    void dropQueuedAndWait();
    static int work_thread(void* self);

private:
    int mMaxQueueLen;
    SDL_mutex* mLock;
    SDL_cond* mCond;
    SDL_cond* mIdle;              // signalled when a running job has been deleted
    std::list<BGWorker*> mQueue;  // newest first
    SDL_Thread* mThread;
    bool mRunning;
    bool mBusy = false;  // a job taken from the queue is not deleted yet
};

extern LRUCache gTextSurfaceCache;
extern LRUCache gBgCache;
extern LRUCache gIconCache;
extern BGWorkThread mBGEffectThread;

// The theme picture name from gIconCache, loaded and cached on a miss; null
// for a null name or a picture that does not load (nothing is cached
// then). The cache owns it.
ZorvikSurface* getIconFromCache(const char* name);
// Empties the caches that hold textures; must run while the renderer lives.
void releaseSurfaceCaches();
