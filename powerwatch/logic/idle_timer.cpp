#include "idle_timer.h"

#include "device_paths.h"
#include "slotctl.h"

namespace powerwatch {

void IdleTimer::begin() { mDisplay.state().begin(mSeams.clock.nowMs()); }

void IdleTimer::pass() {
    int dimSeconds = mSeams.settings.slot(MONITOR_DIM_TIME);
    bool timersApply = dimSeconds > 0;
    long dimLimit = timersApply ? dimSeconds * 1000L : -1;
    long offLimit = timersApply ? kDimmedToOffMs : -1;
    DisplaySnapshot seen = mDisplay.state().read();
    long now = mSeams.clock.nowMs();
    long idle = now - seen.lastActivity;
    if (mPasses++ % kLogEveryPasses == 0) {
        logf(mSeams.log, "powerwatch dim seconds=%d, lcdoff=%ld ms, sleep=%ld ms, state=%d, %ld-%ld=%ld ms\n",
             dimSeconds, offLimit, kOffToSuspendMs, seen.state, now, seen.lastActivity, idle);
    }

    switch (seen.state) {
        case DISPLAY_ON:
            if (timersApply && idle > dimLimit && !mSeams.flags.exists(kStayAwakeFlag)) {
                logf(mSeams.log, "dim lcd now(%ld)-last(%ld)=%ld", now, seen.lastActivity, idle);
                if (mDisplay.state().moveIfUnchanged(seen, DISPLAY_DIMMED, now)) mDisplay.dim();
            }
            break;
        case DISPLAY_DIMMED:
            if (timersApply && idle > offLimit && !mSeams.flags.exists(kStayAwakeFlag)) {
                logf(mSeams.log, "turn off lcd now(%ld)-last(%ld)=%ld", now, seen.lastActivity, idle);
                if (mDisplay.state().moveIfUnchanged(seen, DISPLAY_OFF, now)) mDisplay.lcdOffIdle();
            }
            break;
        case DISPLAY_OFF:
            if (idle > kOffToSuspendMs) mDisplay.suspendAndResume(now, seen.lastActivity);
            break;
    }
}

void IdleTimer::run() {
    for (;;) {
        mSeams.clock.sleepMs(1000);
        pass();
    }
}

}  // namespace powerwatch
