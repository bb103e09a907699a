// The power-off flag, the held power key and the countdown.
#include "device_events.h"

#include "langutil.h"
#include "menu_actions.h"
#include "notify_window.h"
#include "progress_dialog.h"
#include "shared_files.h"
#include "text_ids.h"
#include "tool_runner.h"
#include "ui_hooks.h"
#include "window_types.h"
#include "zorvik_dialog.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

#include <unistd.h>

std::atomic<bool> sPoweroffdialogshow{false};
Uint32 gPoweroffWaitMs = 60000;

namespace {

constexpr int kCountdownSeconds = 10;

Uint32 sPowerPressedMs = 0;  // time stamp of the press being held; UI thread only

bool poweroffFlagExists() { return access(kPoweroffFlag, F_OK) == 0; }

void askForPoweroff() {
    // The list ends in a null pointer, as an argv must; the bare program name takes no arguments.
    const char* argv[] = {"poweroff", nullptr};
    tool_runner::run(argv);
}

}  // namespace

void installDeviceEventHooks() {
    gUiHooks.frameStart = checkPoweroffFlag;
    gUiHooks.powerKeyDown = powerKeyRule;
    gUiHooks.powerOffCountdown = queuePoweroffCountdown;
    gUiHooks.audioDeviceChanged = reopenAudio;
}

// Job behind both power-off dialogs. With the flag file present it sends no command and only
// waits, which keeps the dialog up; without it the command goes out first. Both ways end by
// lowering sPoweroffdialogshow, so that a later press or flag can open a dialog again.
int poweroff2(void* unused) {
    (void)unused;
    if (!poweroffFlagExists()) askForPoweroff();
    SDL_Delay(gPoweroffWaitMs);
    sPoweroffdialogshow.store(false);
    return EVENT_CLOSE_WINDOW;
}

void poweroff2_cancel() { sPoweroffdialogshow.store(false); }

void poweroff() { askForPoweroff(); }

void reset_poweroff_timer() {}

void checkPoweroffFlag() {
    if (!gWinList || !poweroffFlagExists()) return;
    // Raised before the job starts: a job that ends at once still lowers it.
    if (sPoweroffdialogshow.exchange(true)) return;
    auto* job = new GeneralAction(MENU_FLOAT, poweroff2, nullptr, false);
    pushWindow(new ProgressDialog(STRING_POWER_OFF, job, true));
}

int powerKeyRule(const SDL_Event& event) {
    const SDL_KeyboardEvent& key = event.key;
    const bool shown = sPoweroffdialogshow.load();
    tprintf("sdlk_power %d %d , %d - %d = %d\n", key.repeat, shown, static_cast<int>(key.timestamp),
            static_cast<int>(sPowerPressedMs), static_cast<int>(key.timestamp - sPowerPressedMs));
    if (shown) return KEY_NONE;
    // A fresh press only notes its start; the repeats that follow are measured against it.
    if (!key.repeat) {
        sPowerPressedMs = key.timestamp;
        return KEY_NONE;
    }
    // Unsigned subtraction holds across the clock's wrap: a press at 0xFFFFFF00 and a repeat at
    // 0x5F0 are 0x6F0, or 1776 ms, apart. A hold of exactly the limit is still too short.
    if (static_cast<Uint32>(key.timestamp - sPowerPressedMs) <= kPowerKeyHoldMs) return KEY_NONE;
    tprintf("show poweroff dialog\n");
    auto* job = new GeneralAction(MENU_FLOAT, poweroff2, nullptr, false);
    auto* ok = new PopupProgressAction(MENU_FLOAT, STRING_POWER_OFF, job, true);
    if (pushWindow(new DialogWindow(STRING_POWER_OFF, STRING_POWER_OFF, false, ok, poweroff2_cancel)) != 0) {
        return KEY_NONE;
    }
    // Raised only after the push: this job waits for OK, so it cannot lower the flag too early,
    // and a failed push leaves the next repeat free to try again.
    sPoweroffdialogshow.store(true);
    return EVENT_REFRESH;
}

void queuePoweroffCountdown() {
    add2PopupList(new CountDownWindow("", getLangStr(STRING_CANCEL), poweroff, STRING_POWER_OFF_COUNTDOWN_FMT,
                                      kCountdownSeconds, reset_poweroff_timer));
}
