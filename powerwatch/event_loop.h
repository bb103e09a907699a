// The main thread: waits on the watch list and hands each event to the key rules.
#pragma once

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

private:
    // Reads one event from each readable device; -1 when the daemon must end.
    int readDevices();

    InputWatch& mWatch;
    KeyRules& mRules;
    Clock& mClock;
    bool mFollowHotPlug;
    int mPrintFlags;
};

}  // namespace powerwatch
