#include "long_press.h"

#include <cstdio>
#include <cstring>

#include "device_paths.h"

namespace powerwatch {

void powerOff(Seams& seams) {
    seams.flags.create(kPoweroffFlag);
    seams.shell.run(kPoweroff);
}

void LongPress::pass() {
    long now = mSeams.clock.nowMs();
    PressSnapshot held = mPressTimes.read();
    long power = held.at[PRESS_POWER];
    long down = held.at[PRESS_VOLUME_DOWN];
    long up = held.at[PRESS_VOLUME_UP];
    if (power != 0) {
        if (now - power >= kPoweroffMs) {
            logf(mSeams.log, "6seconds poweroff\n");
            powerOff(mSeams);
        } else if (now - power >= kQuitAppMs) {
            quitRunningApp();
        }
    } else if (down != 0 && now - down > kVolumeRepeatAfterMs) {
        mSteps.stepVolume(STEP_DOWN, "volume down %d\n");
    } else if (up != 0 && now - up > kVolumeRepeatAfterMs) {
        mSteps.stepVolume(STEP_UP, "volume up %d\n");
    }
}

// The app runs under the shell of the launch hand-off script, found by
// the script's file name.
void LongPress::quitRunningApp() {
    int pid = mSeams.processes.findPid(strrchr(kLaunchHandOff, '/') + 1, 1, 1);
    logf(mSeams.log, "killapp %d\n", pid);
    if (pid < 0) return;
    char line[128];
    snprintf(line, sizeof line, "%s %d", kQuitAllScript, pid);
    mSeams.shell.run(line);
}

void LongPress::run() {
    for (;;) {
        pass();
        mSeams.clock.sleepMs(kPassMs);
    }
}

}  // namespace powerwatch
