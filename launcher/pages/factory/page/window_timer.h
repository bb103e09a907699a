// A one-shot timer of a window on SDL's timer thread. Its tick runs under
// one lock shared by every such timer, and stop() takes that lock and
// forgets the timer: once stop() has returned no tick runs or starts the
// timer again, so the window may be destroyed right after its quit.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>

class WindowTimer {
public:
    // tick runs on the timer thread; returning true starts the timer again.
    explicit WindowTimer(std::function<bool()> tick) : mTick(std::move(tick)) {}
    ~WindowTimer() { stop(); }
    WindowTimer(const WindowTimer&) = delete;
    WindowTimer& operator=(const WindowTimer&) = delete;

    // Replaces a running timer by one firing after ms.
    void start(Uint32 ms);
    void stop();

private:
    static Uint32 fire(Uint32 interval, void* param);
    void startLocked(Uint32 ms);
    void forgetLocked();

    std::function<bool()> mTick;
    uintptr_t mToken = 0;  // the key of the running start; 0 when stopped
    SDL_TimerID mId = 0;
};
