// Reading a folder of 20,000 game files into sorted browser rows: the
// scan, the file filter, one action per row and the sort. Run it in the
// device (it makes its folder under /tmp):
//   devsim/run --stage build/stage -- build/ui/lists/tests/ui_dirdata_bench
#include "dirdata.h"
#include "zorvik_action.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr int kFiles = 20000;
const char* const kFolder = "/tmp/dirdata_bench";

// Names in no particular order, as a card copied from a computer holds them.
void makeFolder() {
    mkdir(kFolder, 0755);
    uint32_t seed = 12345;
    for (int i = 0; i < kFiles; ++i) {
        seed = seed * 1103515245u + 12345u;
        char name[64];
        snprintf(name, sizeof(name), "%s/%c%08x Game %d.nes", kFolder, 'A' + static_cast<int>(seed % 58), seed, i);
        close(open(name, O_CREAT | O_WRONLY, 0644));
    }
}

class Entry : public Action {
public:
    Entry(const char* path, int kind) : Action(-1), mPath(path), mKind(kind) {}
    int dowork(void*) override { return 0; }
    std::string mPath;
    int mKind;
};

Action* makeEntry(const char* path, int kind) { return new Entry(path, kind); }
bool gamesOnly(const char* name, const char*) { return std::string(name).find(".nes") != std::string::npos; }

void BM_LoadDir20000(benchmark::State& state) {
    static bool made = false;
    if (!made) makeFolder();
    made = true;
    for (auto _ : state) {
        auto* rows = new std::vector<void*>();
        benchmark::DoNotOptimize(loaddir(rows, kFolder, gamesOnly, true, makeEntry));
        state.PauseTiming();
        if (rows->size() != static_cast<size_t>(kFiles)) state.SkipWithError("rows missing");
        freeDirRows(rows);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_LoadDir20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
