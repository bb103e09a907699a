// Bringing the Bluetooth stack up and down: the radio's rfkill switch,
// hciattach, bluetoothd with its audio bridge, and the Bluetooth manager.
// The two jobs run as the work of a progress dialog ("dialogthread").
#pragma once

// The progress dialog's window code when a job is done: the toolkit's
// EVENT_CLOSE_WINDOW, which this SDL-free code cannot include (the page
// checks the two agree).
constexpr int kBtJobDone = 54;
// How long switching on waits for hci0 to run.
constexpr int kHciUpLimitMs = 15000;

// Stops whatever of the stack runs and switches the radio off.
void runBtStopSequence();

// The jobs; `control` is a BtControl, null for btControl(). Both return
// kBtJobDone. Switching on ends with BtEvent::SwitchedOn and the known
// devices read again, or, when hci0 never runs within kHciUpLimitMs, with
// the stack stopped, the Bluetooth switch off and BtEvent::SwitchedOff.
int turnOnBluetooth(void* control);
int turnOffBluetooth(void* control);
