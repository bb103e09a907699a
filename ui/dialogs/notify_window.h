// Notices: a message with one button that closes by itself after five
// seconds, and the power-off countdown built on it, which counts the
// seconds down and is cancelled by any key.
#pragma once

#include "float_window.h"

#include <SDL2/SDL.h>

#include <string>

// The notice's timeout and the countdown's second; tests shorten them.
extern Uint32 gNotifyTimeoutMs;
extern Uint32 gCountdownSecondMs;

class NotifyWindow : public FloatWindow {
public:
    // timeoutCb (may be null) runs once, on SDL's timer thread, when the
    // notice times out.
    NotifyWindow(const char* message, const char* buttonText, void (*timeoutCb)());
    ~NotifyWindow() override;
    NotifyWindow(const NotifyWindow&) = delete;
    NotifyWindow& operator=(const NotifyWindow&) = delete;

    // A, B and EVENT_NOTIFY close it.
    int eventHandling() override;
    void draw() override;
    // Takes the screen picture and starts the timeout.
    void init() override;

    // Timer callbacks: the timeout posts EVENT_NOTIFY and runs its callback
    // (param) once; the tick posts EVENT_COUNTDOWN every interval.
    static Uint32 timeoutcb(Uint32 interval, void* param);
    static Uint32 countdowncb(Uint32 interval, void* param);

    SDL_TimerID mTimer = 0;
    std::string mText;
    ZorvikSurface* mNotifyBG;
    ZorvikSurface* mBtnBG;
    void (*mTimeoutCb)();
    std::string mBtnText;

protected:
    void takePicture();
    SDL_TimerID startTimeout(Uint32 ms);
};

class CountDownWindow : public NotifyWindow {
public:
    // textId names a format with one "%d" for the seconds left.
    CountDownWindow(const char* message, const char* buttonText, void (*timeoutCb)(), int textId, int seconds,
                    void (*cancelCb)());
    ~CountDownWindow() override;

    // Ticks count down; any key (and the timeout's EVENT_NOTIFY) cancels.
    int eventHandling() override;
    void init() override;

    int mTextStrIdx;
    SDL_TimerID mTickTimer = 0;
    int mSeconds;
    void (*mCancelCb)();
    char mTextBuf[128];

private:
    void formatText();
};
