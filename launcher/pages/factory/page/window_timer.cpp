#include "window_timer.h"

#include <map>
#include <mutex>

namespace {

// A firing timer finds its window through the token of its own start,
// never through a pointer that may be gone: a timer stopped or replaced
// meanwhile finds nothing.
std::mutex sLock;
std::map<uintptr_t, WindowTimer*> sTimers;
uintptr_t sNextToken = 1;

}  // namespace

void WindowTimer::start(Uint32 ms) {
    std::lock_guard<std::mutex> hold(sLock);
    startLocked(ms);
}

void WindowTimer::forgetLocked() {
    if (mId) SDL_RemoveTimer(mId);
    mId = 0;
    sTimers.erase(mToken);
    mToken = 0;
}

void WindowTimer::startLocked(Uint32 ms) {
    forgetLocked();
    mToken = sNextToken++;
    sTimers[mToken] = this;
    mId = SDL_AddTimer(ms, fire, reinterpret_cast<void*>(mToken));
}

void WindowTimer::stop() {
    std::lock_guard<std::mutex> hold(sLock);
    forgetLocked();
}

Uint32 WindowTimer::fire(Uint32 interval, void* param) {
    std::lock_guard<std::mutex> hold(sLock);
    auto found = sTimers.find(reinterpret_cast<uintptr_t>(param));
    if (found == sTimers.end()) return 0;
    WindowTimer* timer = found->second;
    timer->mId = 0;  // this one has fired: nothing to remove
    timer->forgetLocked();
    if (timer->mTick()) timer->startLocked(interval);
    return 0;
}
