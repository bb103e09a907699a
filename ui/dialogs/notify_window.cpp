/*
 * Shows a notice that closes itself after a time, and the countdown built on it. SDL calls the
 * timer functions outside the event loop, so they post EVENT_NOTIFY or EVENT_COUNTDOWN and leave
 * the window's state to eventHandling. The caller's timeout function is different: it runs right
 * inside the timer callback. The screen picture is taken before the timers start, and the
 * destructors remove them.
 */
#include "notify_window.h"

#include "langutil.h"
#include "screenwrapper.h"
#include "skin.h"
#include "text_draw.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <sys/time.h>

Uint32 gNotifyTimeoutMs = 5000;
Uint32 gCountdownSecondMs = 1000;

namespace {

long secondsNow() {
    struct timeval now;
    gettimeofday(&now, nullptr);
    return static_cast<long>(now.tv_sec);
}

void pushOrSay(int code) {
    if (postEventCode(code) < 0) tprintf("Failed to push SDL event\n");
}

}  // namespace

NotifyWindow::NotifyWindow(const char* message, const char* buttonText, void (*timeoutCb)())
    : mText(message ? message : ""),
      mNotifyBG(loadFloatPicture("skin/pop-bg.png")),
      mBtnBG(loadFloatPicture("skin/btn-bg-f.png")),
      mTimeoutCb(timeoutCb),
      mBtnText(buttonText ? buttonText : "") {}

NotifyWindow::~NotifyWindow() {
    if (mTimer) SDL_RemoveTimer(mTimer);
    delete mNotifyBG;
    delete mBtnBG;
}

// param is the caller's function, not the window, so nothing here depends on the window still
// existing. The event is posted first, so a slow callback does not delay the closing.
Uint32 NotifyWindow::timeoutcb(Uint32 interval, void* param) {
    (void)interval;
    const bool pushed = postEventCode(EVENT_NOTIFY) >= 0;
    tprintf("timeout sec = %ld\n", secondsNow());
    if (!pushed) tprintf("Failed to push SDL event\n");
    auto callback = reinterpret_cast<void (*)()>(param);
    if (callback) callback();
    return 0;  // once: the notice is over
}

Uint32 NotifyWindow::countdowncb(Uint32 interval, void* param) {
    (void)param;
    pushOrSay(EVENT_COUNTDOWN);
    // A returned interval makes SDL call again after the same time.
    return interval;
}

// Kept apart from init so that CountDownWindow can take the picture without starting the notice's
// own timeout.
void NotifyWindow::takePicture() {
    FloatWindow::init();
    tprintf("init sec = %ld\n", secondsNow());
}

SDL_TimerID NotifyWindow::startTimeout(Uint32 ms) {
    return SDL_AddTimer(ms, timeoutcb, reinterpret_cast<void*>(mTimeoutCb));
}

void NotifyWindow::init() {
    takePicture();
    mTimer = startTimeout(gNotifyTimeoutMs);
}

int NotifyWindow::eventHandling() {
    const int code = wait_event(nullptr);
    if (code == KEY_A || code == KEY_B || code == EVENT_NOTIFY) {
        tprintf("NotifyWindow close as %d\n", code);
        return EVENT_CLOSE_WINDOW;
    }
    return passesUp(code) ? code : -1;
}

void NotifyWindow::draw() {
    drawBackdrop(true);
    // Text area for when the panel picture did not load.
    SDL_Rect message = {0, 300, 1280, 120};
    int panelY = 0;
    if (mNotifyBG) {
        const SDL_Point p = centredOnScreen(mNotifyBG->getWidth(), mNotifyBG->getHeight());
        drawPictureAt(mNotifyBG, p.x, p.y);
        // With an 800 x 420 panel at 240, 150 the text area starts at y 336.
        message = {p.x, p.y + 186, mNotifyBG->getWidth(), 120};
        panelY = p.y;
    }
    DrawStringLines(gPopupFontTxt, message, mText.c_str(), gPopupColorTxt, ALIGN_CENTER);
    if (!mBtnBG) return;
    const int wB = mBtnBG->getWidth();
    const int hB = mBtnBG->getHeight();
    const int x = (1280 - wB) / 2;
    // Keeps the button 90 pixels above the panel's lower edge: for a panel at y 150 and a button
    // 60 high, 720 - 150 - 60 - 90 = 420, so it ends at 480 and the panel at 570.
    const int y = mNotifyBG ? 720 - panelY - hB - 90 : 415 - hB;
    drawPictureAt(mBtnBG, x, y);
    DrawString(gPopupFontBtn, SDL_Rect{x, y, wB, hB}, mBtnText.c_str(), gPopupColorBtn, ALIGN_CENTER, false);
}

CountDownWindow::CountDownWindow(const char* message, const char* buttonText, void (*timeoutCb)(), int textId,
                                 int seconds, void (*cancelCb)())
    : NotifyWindow(message, buttonText, timeoutCb), mTextStrIdx(textId), mSeconds(seconds), mCancelCb(cancelCb) {
    mTextBuf[0] = '\0';
}

CountDownWindow::~CountDownWindow() {
    if (mTickTimer) SDL_RemoveTimer(mTickTimer);
    if (mTimer) SDL_RemoveTimer(mTimer);
    // The base destructor runs next and would remove the same timer again if the id were kept.
    mTimer = 0;
}

void CountDownWindow::formatText() {
    // The language files' formats were checked against the English ones
    // when they were loaded.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    snprintf(mTextBuf, sizeof(mTextBuf), getLangStr(mTextStrIdx), mSeconds);
#pragma GCC diagnostic pop
    mText = mTextBuf;
}

void CountDownWindow::init() {
    takePicture();
    formatText();
    // The timeout covers the whole span, 10 seconds x 1000 ms = 10000 ms, and does not depend on
    // the ticks, which only update the text.
    mTimer = startTimeout(static_cast<Uint32>(mSeconds) * gCountdownSecondMs);
    mTickTimer = SDL_AddTimer(gCountdownSecondMs, countdowncb, nullptr);
}

int CountDownWindow::eventHandling() {
    const int code = wait_event(nullptr);
    switch (code) {
        // These codes are no answer from the user, so they must not cancel the countdown.
        case KEY_NONE:
        case EVENT_BATTERY:
        case EVENT_HOTPLUG:
            return -1;
        case EVENT_COUNTDOWN:
            // Stops at zero, so a late tick cannot show a negative number.
            if (mSeconds > 0) --mSeconds;
            formatText();
            // The repeating timer is replaced, not added to, so one tick timer runs and the next
            // second counts from here.
            if (mTickTimer) SDL_RemoveTimer(mTickTimer);
            mTickTimer = SDL_AddTimer(gCountdownSecondMs, countdowncb, nullptr);
            return -1;
        default:
            // A refresh or storage code goes up without calling mCancelCb.
            if (passesUp(code)) return code;
            if (mCancelCb) mCancelCb();
            return EVENT_CLOSE_WINDOW;
    }
}
