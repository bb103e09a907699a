// A service thread of the launcher: a named SDL thread whose body pauses
// one cycle at a time until it is stopped. The stopper clears the run flag
// under the lock and wakes the pause with the condition, so a stop ends
// the thread at once, and then joins it.
#pragma once

#include <SDL2/SDL.h>

class ServiceThread {
public:
    // body runs on the thread; it loops while waitCycle() is true.
    ServiceThread(const char* name, Uint32 cycleMs, void (*body)(ServiceThread& thread));
    ServiceThread(const ServiceThread&) = delete;
    ServiceThread& operator=(const ServiceThread&) = delete;

    // 0 (also when it runs already), or -1 when its lock or thread cannot
    // be made.
    int start();
    // Wakes the thread at once and waits for it to end; nothing when it
    // does not run.
    void stop();
    // One cycle's pause; false once a stop was asked for, at once.
    bool waitCycle();
    // Between a successful start and its stop; for the starting thread.
    bool running() const { return mThread != nullptr; }

private:
    static int run(void* self);
    void destroyLock();

    const char* mName;
    Uint32 mCycleMs;
    void (*mBody)(ServiceThread& thread);
    SDL_mutex* mLock = nullptr;
    SDL_cond* mCond = nullptr;
    bool mRun = false;  // guarded by mLock
    SDL_Thread* mThread = nullptr;
};
