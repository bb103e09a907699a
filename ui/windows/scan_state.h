// State of the one background job that may run behind a busy animation:
// the job sets and clears it, the animations and dialogs read it.
#pragma once

#include <atomic>
#include <functional>

extern std::atomic<bool> sScanning;      // a job runs
extern std::atomic<int> sScanningCount;  // files done
extern std::atomic<int> sTotalCount;     // files expected

// What a job's thread does last: clears sScanning (release) and wakes
// whoever waits for it in waitFrameWhile.
void endScanning();

// The pause between two frames of a busy animation, ms long: it ends once
// stillBusy() is false, so an animation ends when its job does and keeps
// its frame rate while the job runs. endScanning ends it at once; any
// other change is seen within a few ms. True when the whole pause passed.
bool waitFrameWhile(unsigned ms, const std::function<bool()>& stillBusy);
