/*
 * Holds what the reply thread does between answers: periodic state requests, clearing connections
 * during a suspend, and asking again after it. Each function works on the lists under the lock and
 * leaves requests, file work and events until it is released. The answers come back later through
 * the same thread, so nothing here waits for one.
 */
#include "bt_status_checks.h"

#include <string>
#include <vector>

#include "bt_protocol.h"
#include "zorvik_logger.h"

namespace {

// The addresses are copied out under the lock and the requests written
// after it: a full FIFO never holds up a reader of the lists.
void askEach(BtControl& control, const std::vector<std::string>& addrs, int gapMs) {
    for (const std::string& addr : addrs) {
        control.requests.sendForDevice(bt_protocol::kInfo, addr.c_str());
        // A stop during the gap leaves the remaining addresses unasked.
        if (gapMs > 0 && !btPause(control, gapMs)) return;
    }
}

}  // namespace

void askKnownDevices(BtControl& control) {
    if (!control.lists.checkCurrentDevices.load(std::memory_order_acquire)) return;
    const uint64_t now = systemms();
    std::vector<std::string> due;
    {
        std::lock_guard<std::mutex> hold(control.lists.lock);
        for (device_info_t& device : control.lists.currentDevList) {
            // Unsigned: a clock set back also makes a device due.
            if (now - device.lastInfoMs <= control.intervals.infoPeriodMs) continue;
            // Stamped before sending, so a dropped request is not repeated until the next period.
            // With a stamp of 10000 and a period of 5000, the device is skipped at 15000 and due
            // at 15001.
            device.lastInfoMs = now;
            due.emplace_back(device.addr);
        }
    }
    // No gap is needed here, so the loop returns to polling without a pause.
    askEach(control, due, 0);
}

void forgetConnections(BtControl& control) {
    bool anyConnected = false;
    {
        std::lock_guard<std::mutex> hold(control.lists.lock);
        for (device_info_t& device : control.lists.currentDevList) {
            anyConnected = anyConnected || device.connected;
            device.connected = false;
        }
    }
    dropBtAudioAddress();
    // Repeated calls during one suspend find the flags already cleared, so the page hears of the
    // change once.
    if (anyConnected) pushBtEvent(control.events, BtEvent::StatusChanged, "bt_thread");
}

void resumeAfterSuspend(BtControl& control) {
    std::vector<std::string> known;
    {
        std::lock_guard<std::mutex> hold(control.lists.lock);
        for (const device_info_t& device : control.lists.currentDevList) known.emplace_back(device.addr);
    }
    askEach(control, known, kResumeInfoGapMs);
    // Also catches a stop during the requests above: the pause then returns false at once and no
    // scan is started.
    if (!btPause(control, 100)) return;
    // The periodic requests are switched off before the scan is asked for, and this function does
    // not turn them on again.
    control.lists.checkCurrentDevices.store(false, std::memory_order_release);
    control.requests.send(bt_protocol::kScanOn);
}
