/*
 * Runs the card benchmark on its own thread and shows its progress. The thread fills mBench, which
 * draw and eventHandling read, and posts refresh events that wake the window. The verdict waits
 * until both done flags are set.
 */
#include "sd_card_test_window.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "factory_events.h"
#include "page_background.h"
#include "test_results.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

namespace {

// "writed N bytes" until the phase has a time, then its speed.
std::string phaseLine(const char* counting, const char* speedName, const char* logName, int bytes, int ms) {
    char text[64];
    if (ms <= 0) {
        snprintf(text, sizeof(text), "%s %d bytes", counting, bytes);
        return text;
    }
    const double speed = cardSpeed(bytes, ms);
    snprintf(text, sizeof(text), "%s speed %.2f MB/s", speedName, speed);
    tprintf("%s is %d, speed %.2f\n", logName, ms, speed);
    return text;
}

}  // namespace

void SDCardTestWindow::start() {
    // init() and the menu can both call this, so a second call must not start another thread.
    if (mThread) return;
    mThread = SDL_CreateThread(test_thread, "sdcardtestthread", this);
    if (!mThread) tprintf("sdcardtestthread: %s\n", SDL_GetError());
}

// Works on the window passed by start, so the window must outlive the thread.
int SDCardTestWindow::test_thread(void* window) {
    auto* self = static_cast<SDCardTestWindow*>(window);
    runCardBench(kCardTestFile, isCardMounted(), self->mBench, [] {
        if (postEventCode(EVENT_REFRESH) < 0) tprintf("Failed to push SDL event\n");
    });
    return 0;
}

// Blocks until the benchmark ends. Clearing mThread makes the destructor's later call return at
// once.
void SDCardTestWindow::quit() {
    if (!mThread) return;
    SDL_WaitThread(mThread, nullptr);
    mThread = nullptr;
}

int SDCardTestWindow::eventHandling() {
    SDL_Event event;
    waitFactoryEvent(&event);  // a wait that ends without one goes on all the same
    if (!mBench.writeDone || !mBench.readDone) return -1;
    return verdict(kSdCardTest, cardBenchPassed(mBench) ? kVerdictPass : kVerdictFail);
}

void SDCardTestWindow::draw() {
    draw_back_internal("", "", "");
    drawLine(80, phaseLine("writed", "write", "mWriteMS", mBench.written, mBench.writeMs));
    drawLine(120, phaseLine("readed", "read", "mReadMS", mBench.read, mBench.readMs));
}
