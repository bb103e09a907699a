#include "scan_state.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

std::atomic<bool> sScanning{false};
std::atomic<int> sScanningCount{0};
std::atomic<int> sTotalCount{0};

namespace {

// How soon a change that nobody announces is seen.
constexpr auto kSlice = std::chrono::milliseconds(5);

std::mutex sWakeLock;
std::condition_variable sWake;
unsigned sWakeCount = 0;  // under sWakeLock: endScanning calls so far

unsigned wakeCount() {
    std::lock_guard<std::mutex> hold(sWakeLock);
    return sWakeCount;
}

}  // namespace

void endScanning() {
    sScanning.store(false, std::memory_order_release);
    {
        std::lock_guard<std::mutex> hold(sWakeLock);
        ++sWakeCount;
    }
    sWake.notify_all();
}

bool waitFrameWhile(unsigned ms, const std::function<bool()>& stillBusy) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        // Taken before the check, so a job that ends right after it still
        // wakes the wait below. stillBusy runs unlocked: it may take locks
        // of its own.
        const unsigned seen = wakeCount();
        if (!stillBusy()) return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) return true;
        std::unique_lock<std::mutex> lock(sWakeLock);
        sWake.wait_until(lock, std::min(now + kSlice, end), [seen] { return sWakeCount != seen; });
    }
}
