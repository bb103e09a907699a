#include "scan_state.h"

std::atomic<bool> sScanning{false};
std::atomic<int> sScanningCount{0};
std::atomic<int> sTotalCount{0};
