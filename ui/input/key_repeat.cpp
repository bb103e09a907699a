/*
 * Turns a held hat direction into repeated key events posted by a second thread. update_repeat_key
 * stamps the press, reset_repeat_key clears all stamps, and check_repeat_thread wakes regularly to
 * post what is due. They share the arrays and the run flag under sRepeatLock, which exists only
 * between startKeyRepeat and stopKeyRepeat.
 */
#include "key_repeat.h"

#include "key_click.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <SDL2/SDL.h>

#include <cstdint>

namespace {

uint64_t sKeyPressedTime[kKeyCodeCount];  // 0 = not held
// Repeats sent since the press; 0 selects the longer first delay.
int sKeyPressedCount[kKeyCodeCount];
SDL_mutex* sRepeatLock = nullptr;
SDL_cond* sRepeatCond = nullptr;
bool sRepeatThreadRun = false;
SDL_Thread* sRepeatKeyThread = nullptr;

constexpr uint64_t kFirstRepeatMs = 500;
constexpr uint64_t kNextRepeatMs = 30;
constexpr Uint32 kWakeMs = 100;

// Relies on the four direction codes being consecutive, as do the loops below.
bool isDirection(int key) { return key >= KEY_UP && key <= KEY_RIGHT; }

}  // namespace

int update_repeat_key(int key, int type) {
    if (type != SDL_JOYHATMOTION || !isDirection(key)) return 0;
    SDL_LockMutex(sRepeatLock);
    uint64_t now = systemms();
    // A hat holds one direction at a time: moving it straight to another
    // one releases the old.
    for (int other = KEY_UP; other <= KEY_RIGHT; ++other) {
        if (other == key) continue;
        sKeyPressedTime[other] = 0;
        sKeyPressedCount[other] = 0;
    }
    sKeyPressedTime[key] = now;
    SDL_UnlockMutex(sRepeatLock);
    tprintf("set repeat time %ld\n", static_cast<long>(now));
    return 0;
}

int reset_repeat_key() {
    SDL_LockMutex(sRepeatLock);
    for (int i = 0; i < kKeyCodeCount; ++i) {
        sKeyPressedTime[i] = 0;
        sKeyPressedCount[i] = 0;
    }
    SDL_CondSignal(sRepeatCond);
    SDL_UnlockMutex(sRepeatLock);
    tprintf("clear repeat time\n");
    return 0;
}

int check_repeat_thread(void*) {
    for (;;) {
        SDL_LockMutex(sRepeatLock);
        // Releases the lock while waiting. A signal and a timeout are handled alike, since the
        // state is read afresh afterwards.
        SDL_CondWaitTimeout(sRepeatCond, sRepeatLock, kWakeMs);
        if (!sRepeatThreadRun) {
            SDL_UnlockMutex(sRepeatLock);
            return 0;
        }
        uint64_t now = systemms();
        bool posted = false;
        for (int key = KEY_UP; key <= KEY_RIGHT; ++key) {
            uint64_t pressed = sKeyPressedTime[key];
            if (pressed == 0) continue;
            uint64_t diff = now - pressed;
            int count = sKeyPressedCount[key];
            // Pressed at 1000, a wake-up at 1500 gives diff 500, which is not yet due; at 1600 the
            // first repeat goes out. The next wake-up at 1700 has diff 100, above 30, and sends
            // the second.
            bool due = count == 0 ? diff > kFirstRepeatMs : diff > kNextRepeatMs;
            if (!due) continue;
            postEventCode(key);  // a failed push is simply lost
            sKeyPressedCount[key] = ++count;
            tprintf("%ld send repeat key %d, count %d, diff %ld\n", static_cast<long>(now), key, count,
                    static_cast<long>(diff));
            // Later delays count from the last repeat, not from the press.
            sKeyPressedTime[key] = now;
            posted = true;
        }
        SDL_UnlockMutex(sRepeatLock);
        // Played after unlocking, so a key press never waits for the mixer; several keys due
        // together share one click.
        if (posted) playKeyClick();
    }
}

void startKeyRepeat() {
    sRepeatLock = SDL_CreateMutex();
    sRepeatCond = SDL_CreateCond();
    reset_repeat_key();
    SDL_LockMutex(sRepeatLock);
    // Set before the thread exists, as its first check would otherwise end it.
    sRepeatThreadRun = true;
    SDL_UnlockMutex(sRepeatLock);
    tprintf("init check_repeat_thread\n");
    sRepeatKeyThread = SDL_CreateThread(check_repeat_thread, "repeatkey", nullptr);
}

void stopKeyRepeat() {
    SDL_LockMutex(sRepeatLock);
    sRepeatThreadRun = false;
    SDL_CondSignal(sRepeatCond);
    SDL_UnlockMutex(sRepeatLock);
    // The thread still uses the lock and condition until it returns, so both are destroyed only
    // after this wait.
    SDL_WaitThread(sRepeatKeyThread, nullptr);
    sRepeatKeyThread = nullptr;
    tprintf("deinit check_repeat_thread\n");
    SDL_DestroyMutex(sRepeatLock);
    SDL_DestroyCond(sRepeatCond);
    sRepeatLock = nullptr;
    sRepeatCond = nullptr;
}
