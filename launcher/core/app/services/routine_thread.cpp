#include "routine_thread.h"

#include "battery_switch_rumble.h"
#include "display_control.h"
#include "service_thread.h"
#include "utils.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <SDL2/SDL.h>

namespace {

constexpr Uint32 kCycleMs = 1000;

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

void routine_thread(ServiceThread& thread) {
    RoutineState state;
    while (thread.waitCycle()) {
        check_battery_draw(state);
        check_wifi_draw(state);
    }
}

ServiceThread sThread("statroutinethread", kCycleMs, routine_thread);

}  // namespace

int startRoutineThread(KeyShmInfo* keyShm) {
    if (sThread.running()) return 0;  // it reads sKeyShm
    sKeyShm = keyShm;
    return sThread.start();
}

void stopRoutineThread() { sThread.stop(); }
