// The main loop: serves queued requests one at a time, only while the
// Bluetooth stack is up (the ready flag exists).
#pragma once

#include "bt_commands.h"
#include "request_queue.h"
#include "shared_files.h"  // kBluetoothReadyFlag

// One pass: sleeps while the ready flag is absent, else waits for and runs
// one request. Returns 1 when a request ran, 0 otherwise.
int serveNextRequest(RequestQueue& queue, BtCommands& commands);

[[noreturn]] void runMainLoop(RequestQueue& queue, BtCommands& commands);
