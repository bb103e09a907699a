/*
 * Polls storage mounts and audio outputs on one service thread and turns differences from the last
 * look into user events. Mount states live in two Medium records local to the thread, while the
 * outputs seen are kept in sDevs. Wired changes are posted at once; Bluetooth changes go through a
 * one-shot SDL timer that a further change restarts. Stopping joins the thread before it removes
 * the timer, so the two never touch the timer id at the same time.
 */
#include "hotplug_thread.h"

#include "card_paths.h"
#include "mount_check.h"
#include "service_thread.h"
#include "sound_devices.h"
#include "tool_runner.h"
#include "ui_hooks.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr Uint32 kCycleMs = 100;
constexpr unsigned long kBluetoothCheckMs = 1000;
// A headset that comes and goes within this gives one event.
constexpr Uint32 kBluetoothEventDelayMs = 2000;
constexpr int kWiredOutput = 2;
constexpr int kBluetoothOutput = 3;

// The audio outputs present, each kind at most once.
std::vector<int> sDevs;
SDL_TimerID sDelayTimer = 0;

// A storage folder and what its changes log and post.
struct Medium {
    const char* path;
    const char* mountedText;
    const char* removedText;
    int mountedCode;
    int removedCode;
    const char* pushFailedText;
    bool mounted;
};

bool hasOutput(int kind) { return std::find(sDevs.begin(), sDevs.end(), kind) != sDevs.end(); }

void dropOutput(int kind) { sDevs.erase(std::remove(sDevs.begin(), sDevs.end(), kind), sDevs.end()); }

void pushHotplug() {
    if (postEventCode(EVENT_HOTPLUG) != 1) tprintf("Failed to push hotplug SDL event\n");
}

// SDL calls this from its timer thread; returning 0 keeps the timer from firing again.
Uint32 delay_bt_hotplug_msg(Uint32 interval, void* param) {
    (void)interval;
    (void)param;
    tprintf("send bt hotplug event\n");
    if (postEventCode(EVENT_HOTPLUG) != 1) tprintf("Failed to pus bt hotplug L event\n");
    return 0;
}

// A headset found at 0 ms and gone at 1000 ms gives one event at about 3000 ms, because the first
// timer is removed before it fires. Removing a timer that has already fired has no effect.
void restartDelayTimer() {
    if (sDelayTimer) SDL_RemoveTimer(sDelayTimer);
    sDelayTimer = SDL_AddTimer(kBluetoothEventDelayMs, delay_bt_hotplug_msg, nullptr);
}

void checkBluetoothAudio(unsigned long& lastCheck) {
    const unsigned long now = systemms();
    // The thread calls this about every 100 ms, but the device query runs only once more than a
    // second has passed.
    if (now - lastCheck <= kBluetoothCheckMs) return;
    lastCheck = now;
    std::string address;
    // An unset hook counts as no headset, so one already listed would be dropped.
    const bool found = gStatusBarSources.getSpecifcBTDev && gStatusBarSources.getSpecifcBTDev("audio", address) > 0;
    if (found && !hasOutput(kBluetoothOutput)) {
        restartDelayTimer();
        sDevs.push_back(kBluetoothOutput);
        tprintf("bt dev %s:%s found\n", "", address.c_str());
        const char* const mixer[] = {"amixer", "-D", "bluealsa", nullptr};
        tool_runner::run(mixer);
    } else if (!found && hasOutput(kBluetoothOutput)) {
        restartDelayTimer();
        dropOutput(kBluetoothOutput);
        tprintf("bt dev removed\n");
    }
}

void checkMedium(Medium& medium) {
    const bool mounted = isMounted(medium.path);
    if (mounted == medium.mounted) return;
    // The new state is stored before posting, so an event that cannot be posted is logged and not
    // tried again.
    medium.mounted = mounted;
    tprintf("%s", mounted ? medium.mountedText : medium.removedText);
    if (postEventCode(mounted ? medium.mountedCode : medium.removedCode) != 1) tprintf("%s", medium.pushFailedText);
}

void checkHeadphone() {
    const bool plugged = sound_devices::secondCardReadable();
    // sDevs doubles as the last known state, so only a change gets past this line.
    if (plugged == hasOutput(kWiredOutput)) return;
    pushHotplug();
    if (plugged) {
        sDevs.push_back(kWiredOutput);
        tprintf("headphone found\n");
    } else {
        dropOutput(kWiredOutput);
        tprintf("headphone removed\n");
    }
}

void hotplug_thread(ServiceThread& thread) {
    // Mounts present at start are the starting state, not a change.
    Medium card = {kCardFolder,           "sdcard mounted\n",    "sdcard umounted\n",
                   EVENT_SDCARD_MOUNTED,  EVENT_SDCARD_UMOUNTED, "Failed to push sdcard SDL event\n",
                   isMounted(kCardFolder)};
    Medium disk = {"/mnt/exUDISK",           "extudisk mounted\n",    "extudisk umounted\n",
                   EVENT_EXTUDISK_MOUNTED,   EVENT_EXTUDISK_UMOUNTED, "Failed to push ext udisk SDL event\n",
                   isMounted("/mnt/exUDISK")};
    // The list outlives the thread; without clearing it, a restart would add a plugged headphone a
    // second time.
    sDevs.clear();
    if (sound_devices::secondCardReadable()) {
        pushHotplug();
        sDevs.push_back(kWiredOutput);
    }
    unsigned long lastBluetoothCheck = 0;
    while (thread.waitCycle()) {
        checkBluetoothAudio(lastBluetoothCheck);
        checkMedium(card);
        checkMedium(disk);
        checkHeadphone();
    }
}

ServiceThread sThread("hotplugthread", kCycleMs, hotplug_thread);

}  // namespace

int startHotplugThread() { return sThread.start(); }

void stopHotplugThread() {
    sThread.stop();
    // A headset event still pending would reach a loop that has ended.
    if (sDelayTimer) SDL_RemoveTimer(sDelayTimer);
    sDelayTimer = 0;
}
