#include "rumble_pulse.h"

#include "battery_switch_rumble.h"
#include "zorvik_logger.h"

#include <cstdint>
#include <mutex>

RumbleTimer gRumbleTimer = {SDL_AddTimer, SDL_RemoveTimer};

namespace {

constexpr Uint32 kPulseMs = 200;

// The UI thread starts and ends pulses; the timer thread ends them too.
// The pulse number tells a timer whether its pulse is still the one the
// motor runs for (a timer may fire while a newer pulse is being started).
std::mutex sLock;
SDL_TimerID sRumbleOffTimer = 0;
uintptr_t sPulse = 0;
bool sMotorOn = false;

void motorOff() {
    rumbleOnOff(0);
    sMotorOn = false;
    tprintf("turn off rumble test\n");
}

Uint32 turn_off_rumble(Uint32, void* pulse) {
    std::lock_guard<std::mutex> hold(sLock);
    if (reinterpret_cast<uintptr_t>(pulse) == sPulse && sMotorOn) motorOff();
    return 0;  // once
}

void removeTimer() {
    if (sRumbleOffTimer) gRumbleTimer.remove(sRumbleOffTimer);
    sRumbleOffTimer = 0;
}

}  // namespace

int set_rumble_level(KeyShmInfo* shm, int level) {
    std::lock_guard<std::mutex> hold(sLock);
    removeTimer();
    tprintf("set_rumble_level:%d\n", level);
    setRumbleLevel(GetKeyShm(shm, MONITOR_RUMBLE_LEVEL));
    ++sPulse;
    sRumbleOffTimer = gRumbleTimer.add(kPulseMs, turn_off_rumble, reinterpret_cast<void*>(sPulse));
    if (sRumbleOffTimer) {
        rumbleOnOff(1);
        sMotorOn = true;
        tprintf("turn on rumble test\n");
    } else if (sMotorOn) {
        motorOff();  // the earlier pulse's timer is gone: nothing would end it
    }
    return 0;
}

void endRumblePulse() {
    std::lock_guard<std::mutex> hold(sLock);
    removeTimer();
    ++sPulse;
    if (sMotorOn) motorOff();
}
