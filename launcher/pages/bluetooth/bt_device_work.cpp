/*
 * Sends a request and blocks until the reply thread has applied an answer or the time is up. Each
 * path notes the broadcast count, sends without the lock, then waits with it. The caller must
 * therefore not be the reply thread, which would be waiting for its own work.
 */
#include "bt_device_work.h"

#include "bt_protocol.h"
#include "zorvik_logger.h"

namespace {

uint64_t answersSoFar(BtControl& control) {
    std::lock_guard<std::mutex> hold(control.lists.lock);
    return control.lists.answersSoFar();
}

// True when an answer came after `since` within the time.
bool awaitAnswer(BtControl& control, uint64_t since, int ms) {
    std::unique_lock<std::mutex> held(control.lists.lock);
    return control.lists.waitForAnswer(held, since, std::chrono::milliseconds(ms));
}

int deviceWork(BtControl& control, const char* word, const std::string& addr, const char* what) {
    if (addr.empty()) return -1;
    // Keeps the reply thread from starting another round of periodic "info" requests while this
    // one is pending.
    control.lists.checkCurrentDevices.store(false, std::memory_order_release);
    // Must come before the send: noted afterwards, the count could already include the answer, and
    // the wait would run to its full timeout.
    const uint64_t since = answersSoFar(control);
    control.requests.sendForDevice(word, addr.c_str());
    if (!awaitAnswer(control, since, control.intervals.deviceWorkWaitMs)) {
        tprintf("%s bluetooth device timeout\n", what);
        control.requests.send(bt_protocol::kStop);
    }
    // Reached after an answer and after a timeout alike; the early return for an empty address has
    // not touched the flag.
    control.lists.checkCurrentDevices.store(true, std::memory_order_release);
    return -1;
}

}  // namespace

void getBluetoothDevices(BtControl& control) {
    const uint64_t since = answersSoFar(control);
    control.requests.send(bt_protocol::kGetDevs);
    tprintf("wait for bluetooth device list %s\n", bt_protocol::kGetDevs);
    std::unique_lock<std::mutex> held(control.lists.lock);
    const bool answered = control.lists.waitForAnswer(held, since, std::chrono::milliseconds(kDeviceListWaitMs));
    // Read while the lock is still held, since the reply thread may change the list as soon as it
    // is released.
    const size_t count = control.lists.currentDevList.size();
    held.unlock();
    if (answered) {
        tprintf("readed %zu bluetooth devices\n", count);
    } else {
        tprintf("read bluetooth devices timeout\n");
    }
}

int connectBtDevice(BtControl& control, const std::string& addr) {
    return deviceWork(control, bt_protocol::kConnect, addr, "connect");
}

int removeBtDevice(BtControl& control, const std::string& addr) {
    if (!addr.empty()) tprintf("RemoveAction %s\n", addr.c_str());
    return deviceWork(control, bt_protocol::kRemove, addr, "remove");
}
