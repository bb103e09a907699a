// What the Bluetooth control's tests share: a sink that records the events
// the control pushes, and the records of the lists in short form.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "bt_control.h"
#include "devsim.h"

class RecordingSink : public BtEventSink {
public:
    int push(BtEvent event) override {
        std::lock_guard<std::mutex> hold(mLock);
        mEvents.push_back(event);
        return 0;
    }
    std::vector<BtEvent> events() {
        std::lock_guard<std::mutex> hold(mLock);
        return mEvents;
    }
    int count(BtEvent event) {
        std::lock_guard<std::mutex> hold(mLock);
        int n = 0;
        for (BtEvent e : mEvents) n += e == event;
        return n;
    }
    bool waitFor(BtEvent event, int times = 1, int ms = 20000) {
        return devsim::waitFor([&] { return count(event) >= times; }, ms);
    }
    void clear() {
        std::lock_guard<std::mutex> hold(mLock);
        mEvents.clear();
    }

private:
    std::mutex mLock;
    std::vector<BtEvent> mEvents;
};

// "addr name icon connected" for each record, for short comparisons.
inline std::vector<std::string> describe(const std::vector<device_info_t>& list) {
    std::vector<std::string> out;
    for (const device_info_t& d : list) {
        out.push_back(std::string(d.addr) + " " + d.name + " " + d.icon + " " + (d.connected ? "1" : "0"));
    }
    return out;
}

inline std::vector<std::string> knownDevices(BtControl& control) {
    std::lock_guard<std::mutex> hold(control.lists.lock);
    return describe(control.lists.currentDevList);
}

inline std::vector<std::string> foundDevices(BtControl& control) {
    std::lock_guard<std::mutex> hold(control.lists.lock);
    return describe(control.lists.newDevList);
}
