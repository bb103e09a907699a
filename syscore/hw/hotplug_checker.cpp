#include "hotplug_checker.h"

#include "sound_devices.h"
#include "zorvik_logger.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

constexpr Uint32 kPollMs = 100;

// Device types reported present and not yet reported removed; touched only
// by the checker's thread.
std::vector<int> sPluggedDevices;
// The mutex and condition exist only while a checker runs. The run flag is
// atomic so that ending the checker never touches a mutex the checker may
// be destroying at that moment.
SDL_mutex* sLock = nullptr;
SDL_cond* sPause = nullptr;
std::atomic<int> sRunning{0};

bool isReported(int type) {
    return std::find(sPluggedDevices.begin(), sPluggedDevices.end(), type) != sPluggedDevices.end();
}

void forget(int type) {
    sPluggedDevices.erase(std::remove(sPluggedDevices.begin(), sPluggedDevices.end(), type), sPluggedDevices.end());
}

// Nothing signals the condition: the wait is a pause during which the
// mutex is free.
void pause() { SDL_CondWaitTimeout(sPause, sLock, kPollMs); }

void pollUntilEnded(HotPlugCallback callback) {
    SDL_LockMutex(sLock);
    while (sRunning.load()) {
        pause();
        if (!sRunning.load()) break;
        SDL_UnlockMutex(sLock);
        bool present = IsDevicePlugin(HOTPLUG_DEVICE_HEADPHONE) != 0;
        bool reported = isReported(HOTPLUG_DEVICE_HEADPHONE);
        if (present && !reported) {
            callback(HOTPLUG_DEVICE_HEADPHONE, 1);
            sPluggedDevices.push_back(HOTPLUG_DEVICE_HEADPHONE);
            tprintf("headphone found\n");
        } else if (!present && reported) {
            callback(HOTPLUG_DEVICE_HEADPHONE, 0);
            forget(HOTPLUG_DEVICE_HEADPHONE);
            tprintf("headphone removed\n");
        }
        SDL_LockMutex(sLock);
    }
    SDL_UnlockMutex(sLock);
}

}  // namespace

extern "C" int RunHotPlugChecker(HotPlugCallback callback) {
    sPluggedDevices.clear();
    sLock = SDL_CreateMutex();
    if (!sLock) return -1;
    sPause = SDL_CreateCond();
    if (!sPause) {
        SDL_DestroyMutex(sLock);
        sLock = nullptr;
        return -1;
    }
    sRunning.store(1);

    if (IsDevicePlugin(HOTPLUG_DEVICE_HEADPHONE)) {
        callback(HOTPLUG_DEVICE_HEADPHONE, 1);
        sPluggedDevices.push_back(HOTPLUG_DEVICE_HEADPHONE);
    }
    pollUntilEnded(callback);

    SDL_DestroyCond(sPause);
    SDL_DestroyMutex(sLock);
    sPause = nullptr;
    sLock = nullptr;
    return -1;
}

extern "C" int TerminateHotPlugChecker(void) {
    sRunning.store(0);
    return 1;
}

extern "C" int IsDevicePlugin(int type) {
    if (type != HOTPLUG_DEVICE_HEADPHONE) return 0;
    return sound_devices::secondCardReadable() ? 1 : 0;
}
