// The daemon's once-a-second pass: the function switch, the turbo and
// rotation flag files, and the stale suspend flag.
#pragma once

#include "pad_events.h"
#include "pad_half.h"

class DaemonLoop {
public:
    DaemonLoop(PadFlags& flags, PadEventSink& sink);

    // The stale suspend flag is looked at every this many passes.
    static constexpr int kSuspendCheckPasses = 4;

    [[noreturn]] void run();

    // One pass without its pause.
    void pass();

private:
    void reportFunctionSwitch();
    void followTurboFlags();
    void clearStaleSuspendFlag();

    PadFlags& mFlags;
    PadEventSink& mSink;
    int mDipValue = -1;  // -1: not read yet, or unreadable last time
    int mPassCount = 0;
};
