// The toolkit's reactions to the device itself: the key monitor's
// power-off flag, the power key held down, the power-off countdown, and an
// audio output that appeared or went away (re-opened on the Bluetooth
// headset when one is connected). installDeviceEventHooks hangs them on
// the main loop and the input mapping (gUiHooks).
#pragma once

#include <SDL2/SDL.h>

#include <atomic>

// A power-off dialog is open: no second one opens meanwhile.
extern std::atomic<bool> sPoweroffdialogshow;
// How long the power-off job waits after asking for the power-off; tests
// shorten it.
extern Uint32 gPoweroffWaitMs;
// How long the power key is held before the power-off dialog opens.
constexpr Uint32 kPowerKeyHoldMs = 1500;

// Sets frameStart, powerKeyDown, powerOffCountdown and audioDeviceChanged.
void installDeviceEventHooks();

// Start of a frame: while "/tmp/poweroff_flag" exists and no power-off
// dialog is open, the power-off progress dialog goes on the stack.
void checkPoweroffFlag();
// Key-down of the Power key: held past kPowerKeyHoldMs (its repeats), the
// power-off dialog opens and the result is EVENT_REFRESH; otherwise 0.
int powerKeyRule(const SDL_Event& event);
// User event 22: the power-off countdown becomes the pending pop-up.
void queuePoweroffCountdown();
// User events 20 and 38: re-opens the mixer's output, on the connected
// Bluetooth headset when there is one.
void reopenAudio(int code);

// The power-off job of both power-off dialogs, on the dialog's thread:
// asks for the power-off unless the key monitor is already at it (its flag
// exists), waits gPoweroffWaitMs, ends the dialog. EVENT_CLOSE_WINDOW.
int poweroff2(void* unused);
// Cancel of the power-key dialog.
void poweroff2_cancel();
// The countdown's timeout: asks for the power-off.
void poweroff();
// The countdown's key callback: nothing to do.
void reset_poweroff_timer();
