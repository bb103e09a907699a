#include "scan_state.h"

#include <chrono>
#include <thread>

std::atomic<bool> sScanning{false};
std::atomic<int> sScanningCount{0};
std::atomic<int> sTotalCount{0};

namespace {

// Short enough that the end of a job shows in the next frame at once.
constexpr auto kSlice = std::chrono::milliseconds(5);

}  // namespace

bool waitFrameWhile(unsigned ms, const std::function<bool()>& stillBusy) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (!stillBusy()) return false;
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) return true;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kSlice, end - now));
    }
}
