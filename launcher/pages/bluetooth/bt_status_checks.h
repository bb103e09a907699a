// What the reply thread asks of the daemon on its own: the periodic
// "info" for each known device, and the steps around a suspend.
#pragma once

#include "bt_control.h"

// The pause between the "info" words after a resume.
constexpr int kResumeInfoGapMs = 50;

// A poll ended without an answer: "info" for every known device last asked
// more than the info period ago, while checkCurrentDevices is set.
void askKnownDevices(BtControl& control);
// Once a second while the console is suspended: every known device counts
// as not connected, and the audio device's flag goes.
void forgetConnections(BtControl& control);
// The first pass after a suspend: "info" for every known device,
// kResumeInfoGapMs apart, then the checks stop and a scan starts.
void resumeAfterSuspend(BtControl& control);
