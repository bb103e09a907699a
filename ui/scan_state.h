// State of the one background job that may run behind a busy animation:
// the job sets and clears it, the animations and dialogs read it.
#pragma once

#include <atomic>

extern std::atomic<bool> sScanning;      // a job runs
extern std::atomic<int> sScanningCount;  // files done
extern std::atomic<int> sTotalCount;     // files expected
