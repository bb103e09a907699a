/*
 * Runs a body function on a named SDL thread and paces it through waitCycle. The mutex and
 * condition exist from start until stop has joined the thread, so the body can use them for its
 * whole life.
 */
#include "service_thread.h"

#include "zorvik_logger.h"

ServiceThread::ServiceThread(const char* name, Uint32 cycleMs, void (*body)(ServiceThread& thread))
    : mName(name), mCycleMs(cycleMs), mBody(body) {}

int ServiceThread::start() {
    if (mThread) return 0;
    // Made before the thread, so a stop that comes first still finds them.
    mLock = SDL_CreateMutex();
    mCond = SDL_CreateCond();
    if (!mLock || !mCond) {
        destroyLock();
        return -1;
    }
    mRun = true;
    mThread = SDL_CreateThread(run, mName, this);
    if (!mThread) {
        tprintf("create %s fail: %s\n", mName, SDL_GetError());
        destroyLock();
        return -1;
    }
    return 0;
}

void ServiceThread::stop() {
    if (!mThread) return;
    SDL_LockMutex(mLock);
    mRun = false;
    SDL_CondSignal(mCond);
    SDL_UnlockMutex(mLock);
    // The join comes after the unlock, since waitCycle must get the mutex back before it can
    // return.
    SDL_WaitThread(mThread, nullptr);
    mThread = nullptr;
    destroyLock();
}

bool ServiceThread::waitCycle() {
    SDL_LockMutex(mLock);
    // Testing mRun under the lock means a stop made before the wait is not missed; an early
    // wake-up only shortens the cycle.
    if (mRun) SDL_CondWaitTimeout(mCond, mLock, mCycleMs);
    const bool go = mRun;
    SDL_UnlockMutex(mLock);
    return go;
}

int ServiceThread::run(void* self) {
    ServiceThread* thread = static_cast<ServiceThread*>(self);
    thread->mBody(*thread);
    return 0;
}

void ServiceThread::destroyLock() {
    if (mCond) SDL_DestroyCond(mCond);
    if (mLock) SDL_DestroyMutex(mLock);
    mCond = nullptr;
    mLock = nullptr;
}
