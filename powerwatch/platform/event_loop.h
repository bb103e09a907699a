// The main thread: waits on the watch list and hands each event to the key rules.
#pragma once

#include <linux/input.h>

#include <cstddef>

#include "input_watch.h"
#include "key_rules.h"

namespace powerwatch {

class EventLoop {
public:
    // `followHotPlug` is false when a single device was given: that device
    // failing then ends the daemon, since nothing else is watched.
    EventLoop(InputWatch& watch, KeyRules& rules, Clock& clock, bool followHotPlug, int printFlags)
        : mWatch(watch), mRules(rules), mClock(clock), mFollowHotPlug(followHotPlug), mPrintFlags(printFlags) {}

    // Returns only when the daemon must end, with its exit status.
    int run();

    // The most events one device's read takes in a pass: every event queued
    // while the loop paused, so a moving stick never builds a backlog.
    static constexpr size_t kMaxEventsPerRead = 256;

private:
    // Reads the queued events of each readable device; -1 when the daemon must end.
    int readDevices();
    // Hands the device's events on, dropping what SYN_DROPPED tells to drop.
    void handleEvents(size_t device, size_t count);
    // After dropped events: releases the keys the device no longer holds.
    void releaseMissedKeys(int fd);

    InputWatch& mWatch;
    KeyRules& mRules;
    Clock& mClock;
    bool mFollowHotPlug;
    int mPrintFlags;
    input_event mEvents[kMaxEventsPerRead];
};

}  // namespace powerwatch
