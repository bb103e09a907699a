#include "routine_thread.h"

#include "battery_switch_rumble.h"
#include "display_control.h"
#include "utils.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <SDL2/SDL.h>

namespace {

constexpr Uint32 kCycleMs = 1000;

// The stopper clears routine_thread_run under routine_thread_lock and wakes
// the thread with routine_thread_cond.
SDL_mutex* routine_thread_lock = nullptr;
SDL_cond* routine_thread_cond = nullptr;
int routine_thread_run = 0;
SDL_Thread* sThread = nullptr;
KeyShmInfo* sKeyShm = nullptr;

// What the last samples saw; the first cycle differs from all of it.
struct RoutineState {
    int oldval = 0;      // last capacity above 0
    int oldplugin = -2;  // charging (1) or not (0)
    int oldmode = -1;    // a WIFI_MODE
};

void pushEvent(int code) {
    if (postEventCode(code) != 1) tprintf("Failed to push SDL event\n");
}

void wakeScreenForCharger() {
    // -1: the display driver did not answer, nothing is known of the screen.
    if (getLCDKernelBrightness() != 0) return;
    const int level = GetKeyShm(sKeyShm, MONITOR_BRIGHTNESS);
    if (level < 0) return;
    tprintf("turn on lcd because of plugin\n");
    setLCDBrightness(level);
}

void check_battery_draw(RoutineState& state) {
    const int capacity = readBatteryADC();
    const int charging = ischarging();
    if (capacity == state.oldval && charging == state.oldplugin) return;
    if (capacity > 0) state.oldval = capacity;
    pushEvent(EVENT_BATTERY);
    if (charging && state.oldplugin != 1) wakeScreenForCharger();
    state.oldplugin = charging;
}

void check_wifi_draw(RoutineState& state) {
    int mode = UNKOWN;
    if (check_process_exist("wpa_supplicant") > 0) {
        mode = WPA_MODE;
    } else if (check_process_exist("hostapd") > 0) {
        mode = HOSTAP_MODE;
    }
    // The client's state changes without a change of mode: it is sent always.
    if (mode != WPA_MODE && mode == state.oldmode) return;
    pushEvent(EVENT_WIFI_REFRESH);
    state.oldmode = mode;
}

// One cycle's pause; false once a stop was asked for, at once.
bool waitCycle() {
    SDL_LockMutex(routine_thread_lock);
    if (routine_thread_run == 1) SDL_CondWaitTimeout(routine_thread_cond, routine_thread_lock, kCycleMs);
    const bool go = routine_thread_run == 1;
    SDL_UnlockMutex(routine_thread_lock);
    return go;
}

int routine_thread(void*) {
    RoutineState state;
    while (waitCycle()) {
        check_battery_draw(state);
        check_wifi_draw(state);
    }
    return 0;
}

void destroyLock() {
    if (routine_thread_cond) SDL_DestroyCond(routine_thread_cond);
    if (routine_thread_lock) SDL_DestroyMutex(routine_thread_lock);
    routine_thread_cond = nullptr;
    routine_thread_lock = nullptr;
}

}  // namespace

int startRoutineThread(KeyShmInfo* keyShm) {
    if (sThread) return 0;
    sKeyShm = keyShm;
    routine_thread_lock = SDL_CreateMutex();
    routine_thread_cond = SDL_CreateCond();
    if (!routine_thread_lock || !routine_thread_cond) {
        destroyLock();
        return -1;
    }
    routine_thread_run = 1;
    sThread = SDL_CreateThread(routine_thread, "statroutinethread", nullptr);
    if (!sThread) {
        tprintf("create statroutinethread fail: %s\n", SDL_GetError());
        destroyLock();
        return -1;
    }
    return 0;
}

void stopRoutineThread() {
    if (!sThread) return;
    SDL_LockMutex(routine_thread_lock);
    routine_thread_run = 0;
    SDL_CondSignal(routine_thread_cond);
    SDL_UnlockMutex(routine_thread_lock);
    SDL_WaitThread(sThread, nullptr);
    sThread = nullptr;
    destroyLock();
}
