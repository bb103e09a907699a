/*
 * Times a write and then a read of the test file, block by block, on the caller's thread. Progress
 * goes into the atomics of CardBench, which another thread can show while the phases run. Each
 * phase stores its time before its done flag, so whoever sees the flag also finds the final time.
 */
#include "card_bench.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "mount_check.h"
#include "zorvik_logger.h"

namespace {

constexpr int kRedrawEveryMs = 100;

// Milliseconds of a phase, on a clock that a change of the time of day leaves alone.
class PhaseClock {
public:
    int elapsedMs() const {
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - mStart).count());
    }
    // Asks for a redraw when the last one is more than 100 ms ago.
    void throttle(const std::function<void()>& redraw) {
        const int now = elapsedMs();
        // With the last redraw at 0, a call at 100 ms does nothing and one at 101 ms redraws. The
        // time is taken before redraw(), so a slow redraw counts towards the next interval.
        if (now - mLastRedraw <= kRedrawEveryMs) return;
        redraw();
        mLastRedraw = now;
    }

private:
    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
    int mLastRedraw = 0;
};

void writePhase(const char* path, CardBench& bench, const std::function<void()>& redraw) {
    const std::vector<char> block(kCardTestBlock, 'b');
    FILE* file = fopen(path, "w");
    // Started after fopen(), so opening is not timed, while the flush and close below are.
    PhaseClock clock;
    bench.written = 0;
    if (file) {
        for (int i = 0; i < kCardTestBlocks; ++i) {
            // A short write ends the phase with its block uncounted, so the total stays below
            // kCardTestBytes.
            if (fwrite(block.data(), 1, block.size(), file) != block.size()) break;
            bench.written += kCardTestBlock;
            clock.throttle(redraw);
        }
        fflush(file);
        fclose(file);
    }
    bench.writeMs = clock.elapsedMs();
    // Set even when the file could not be opened, so the screen does not wait for a phase that
    // never ran.
    bench.writeDone = true;
    redraw();
    tprintf("write %d bytes take %d ms\n", bench.written.load(), bench.writeMs.load());
}

void readPhase(const char* path, CardBench& bench, const std::function<void()>& redraw) {
    FILE* file = fopen(path, "r");
    PhaseClock clock;
    bench.read = 0;
    if (file) {
        std::vector<char> block(kCardTestBlock);
        for (int i = 0; i < kCardTestBlocks; ++i) {
            const size_t got = fread(block.data(), 1, block.size(), file);
            // Unlike the write phase, this counts the bytes of a partial block too.
            bench.read += static_cast<int>(got);
            clock.throttle(redraw);
            bool allB = true;
            for (size_t k = 0; k < got && allB; ++k) allB = block[k] == 'b';
            if (got < block.size() || !allB) break;
        }
        fclose(file);
    }
    bench.readMs = clock.elapsedMs();
    bench.readDone = true;
    redraw();
    tprintf("read %d bytes take %d ms\n", bench.read.load(), bench.readMs.load());
}

}  // namespace

// The mount point field stands between spaces in the kernel's table.
bool isCardMounted() { return isMounted(" " CARD_FOLDER " "); }

void runCardBench(const char* path, bool cardThere, CardBench& bench, const std::function<void()>& redraw) {
    tprintf("test_thread\n");
    if (cardThere) {
        writePhase(path, bench, redraw);
        readPhase(path, bench, redraw);
        return;
    }
    tprintf("%s is no mount point: nothing written\n", kCardMountPoint);
    // The byte counts are not touched, so a fresh bench keeps 0 and does not pass.
    bench.writeDone = true;
    redraw();
    bench.readDone = true;
    redraw();
}

bool cardBenchPassed(const CardBench& bench) { return bench.written == kCardTestBytes && bench.read == kCardTestBytes; }

// 2097152 bytes in 500 ms are 2.0 / 0.5 = 4.0. A time of 0 ms gives infinity, or NaN for 0 bytes.
double cardSpeed(int bytes, int ms) { return bytes / 1048576.0 / (ms / 1000.0); }
