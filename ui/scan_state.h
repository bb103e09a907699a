// State of the one background job that may run behind a busy animation:
// the job sets and clears it, the animations and dialogs read it.
#pragma once

#include <atomic>
#include <functional>

extern std::atomic<bool> sScanning;      // a job runs
extern std::atomic<int> sScanningCount;  // files done
extern std::atomic<int> sTotalCount;     // files expected

// The pause between two frames of a busy animation, ms long, slept in short
// slices: it ends early once stillBusy() is false, so an animation ends
// when its job does and keeps its frame rate while the job runs. True when
// the whole pause passed.
bool waitFrameWhile(unsigned ms, const std::function<bool()>& stillBusy);
