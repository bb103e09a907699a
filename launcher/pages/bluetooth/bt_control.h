// The launcher's client of the Bluetooth manager: the request FIFO, the
// device lists with the reply thread that keeps them, and the seam to the
// UI. One instance serves the whole launcher (btControl()); tests build
// their own.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <thread>

#include "bt_device_lists.h"
#include "bt_events.h"
#include "bt_requests.h"

// How often each known device is asked for while the checks run.
constexpr uint64_t kInfoPeriodMs = 5000;
// The longest wait for the answer to a connect or remove.
constexpr int kDeviceWorkWaitMs = 20000;

// The client's intervals: the console's by default; a test shortens them
// before the reply thread starts.
struct BtIntervals {
    uint64_t infoPeriodMs = kInfoPeriodMs;
    int deviceWorkWaitMs = kDeviceWorkWaitMs;
};

struct BtControl {
    ~BtControl();  // stops a reply thread still running

    BtIntervals intervals;
    BtDeviceLists lists;
    BtRequestFifo requests;
    BtEventSink* events = nullptr;  // set before the reply thread starts
    std::thread replyThread;
    // Ends the reply thread's pauses at once when threadRun is cleared
    // (waited on with lists.lock).
    std::condition_variable wake;
};

BtControl& btControl();

// Start-up: opens the request FIFO (logs "open %s fail" and starts nothing
// when it cannot), starts the reply thread, then with Bluetooth on reads
// the known devices, else stops the stack; the periodic checks run from
// then on. 0, or -1 when the FIFO did not open.
int initBluetoothControl(BtControl& control, BtEventSink* events);
// Shutdown: stops the reply thread, closes the request FIFO, stops the
// checks. Waits for the thread, which ends within one poll.
void uninitBluetoothControl(BtControl& control);

// A pause of the reply thread; false (and at once) when it is asked to stop.
bool btPause(BtControl& control, int ms);

// The status bar's sources (ui_hooks.h StatusBarSources) on btControl().
int countConnectedBtDevices();
int getSpecifcBTDev(const char* pattern, std::string& addr);
void setBtDevDisconnected(const std::string& addr);
