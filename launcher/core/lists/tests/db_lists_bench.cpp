// One keystroke over 50,000 titles (and, for comparison, the same search
// counted on the UI thread) and paging a list of 50,000 to its end,
// with the worker running as on the console. Run it in the device:
//   devsim/run --stage build/stage -- build/launcher/core/lists/tests/launcher_db_lists_bench
#include "catalogue_lists.h"
#include "db_cached_text_menu.h"
#include "db_list_fixture.h"
#include "multi_db_cached_text_menu.h"
#include "window_types.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kTitles = 50000;
constexpr int kDatabases = 10;

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Titles of two to four words; their initials as the scanner keeps them.
std::vector<RomRow> titles(const std::string& rompath, int count, uint32_t seed) {
    static const char* const kWords[] = {"Street", "Fighter", "Metal", "Slug",    "King",   "Puzzle", "Bobble",
                                         "Dragon", "Quest",   "Super", "Mario",   "World",  "Sonic",  "Hedgehog",
                                         "Zelda",  "Link",    "Final", "Fantasy", "Tetris", "Pac",    "Man",
                                         "Donkey", "Kong",    "Star",  "Fox",     "Racing", "Golf",   "Tennis"};
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    std::vector<RomRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        std::string title, initials;
        const uint32_t words = 2 + next(3);
        for (uint32_t w = 0; w < words; ++w) {
            const char* word = kWords[next(sizeof kWords / sizeof kWords[0])];
            title += (w ? " " : "") + std::string(word);
            initials += static_cast<char>(word[0] | 0x20);
        }
        title += " " + std::to_string(i);
        rows.push_back(listfix::rom(rompath, title, initials));
        rows.back().cpinyin = initials;
        rows.back().opinyin = initials;
    }
    return rows;
}

// Pumps SDL until rows first..last of list are cached.
template <typename List>
void waitForRows(List& list, int first, int last) {
    for (;;) {
        bool all = true;
        for (int i = first; i <= last && all; ++i) all = list.getItemByIndex(i) != nullptr;
        if (all) return;
        dblist::waitRefresh(1, 5);
    }
}

// Pumps SDL until the list took the worker's report of a keystroke, as a
// frame does; the milliseconds the take cost the UI thread.
template <typename List>
double waitAndTake(List& list) {
    for (;;) {
        const Clock::time_point start = Clock::now();
        if (list.takeReports()) return msSince(start);
        dblist::waitRefresh(1, 5);
    }
}

const std::string kSingle = "/mnt/SDCARD/Roms/BENCH";

bool fillSingle() {
    static bool filled = listfix::fillRomDb(kSingle, titles(kSingle, kTitles, 1)) == 0;
    return filled;
}

EmuItem singleEmu() {
    EmuItem emu;
    emu.label = "BENCH";
    emu.rompath = kSingle;
    return emu;
}

// A keystroke in one emulator's search: the UI thread queues the count and,
// once it is back, takes it; only those two are timed.
void BM_SingleListSearchKeystroke(benchmark::State& state, const char* text) {
    if (!fillSingle()) return state.SkipWithError("no database");
    EmuItem emu = singleEmu();
    DBCachedTextMenu list("BENCH", &emu, MENU_SEARCH_EMU, "", nullptr, nullptr);
    list.prepareDB(romDbPath(kSingle).c_str(), romDbBaseName(kSingle).c_str(), "");
    double countMs = 0, firstPage = 0, takeMs = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        list.searchInBackground(text);
        const double queueMs = msSince(start);
        const double took = waitAndTake(list);
        countMs += msSince(start);
        if (list.getListNum() > 0) waitForRows(list, 0, std::min(5, list.getListNum() - 1));
        firstPage += msSince(start);
        takeMs += took;
        state.SetIterationTime((queueMs + took) / 1000);
    }
    state.counters["matches"] = list.getListNum();
    state.counters["take_ms"] = takeMs / state.iterations();
    state.counters["count_back_ms"] = countMs / state.iterations();
    state.counters["first_page_ms"] = firstPage / state.iterations();
}

// The same text counted on the UI thread, as a restored search window does.
void BM_SingleListSearchNow(benchmark::State& state, const char* text) {
    if (!fillSingle()) return state.SkipWithError("no database");
    EmuItem emu = singleEmu();
    DBCachedTextMenu list("BENCH", &emu, MENU_SEARCH_EMU, "", nullptr, nullptr);
    list.prepareDB(romDbPath(kSingle).c_str(), romDbBaseName(kSingle).c_str(), "");
    for (auto _ : state) {
        list.search(text);
        state.PauseTiming();
        if (list.getListNum() > 0) waitForRows(list, 0, std::min(5, list.getListNum() - 1));
        state.ResumeTiming();
    }
    state.counters["matches"] = list.getListNum();
}

bool fillAll() {
    static bool filled = [] {
        for (int d = 0; d < kDatabases; ++d) {
            const std::string rompath = "/mnt/SDCARD/Roms/ALL" + std::to_string(d);
            if (listfix::fillRomDb(rompath, titles(rompath, kTitles / kDatabases, 100 + d)) != 0) return false;
        }
        return true;
    }();
    if (!filled) return false;
    gEmuList.clear();
    for (int d = 0; d < kDatabases; ++d) {
        EmuItem emu;
        emu.label = "ALL" + std::to_string(d);
        emu.rompath = "/mnt/SDCARD/Roms/ALL" + std::to_string(d);
        gEmuList.push_back(emu);
    }
    return true;
}

// A keystroke in the search over every database: the UI thread queues the
// search of the sources and, once they are back, takes them (closing the
// last text's) and queues the first page; only those two are timed.
void BM_AllDatabasesKeystroke(benchmark::State& state, const char* text) {
    if (!fillAll()) return state.SkipWithError("no databases");
    MultiDBCachedTextMenu list("");
    double countMs = 0, firstPage = 0, takeMs = 0;
    for (auto _ : state) {
        list.mItemCache.clear();  // as for a text not seen before
        const Clock::time_point start = Clock::now();
        list.searchInBackground(text);
        const double queueMs = msSince(start);
        const double took = waitAndTake(list);
        countMs += msSince(start);
        if (list.getListNum() > 0) waitForRows(list, 0, std::min(5, list.getListNum()) - 1);
        firstPage += msSince(start);
        takeMs += took;
        state.SetIterationTime((queueMs + took) / 1000);
    }
    state.counters["matches"] = list.getListNum();
    state.counters["take_ms"] = takeMs / state.iterations();
    state.counters["sources_back_ms"] = countMs / state.iterations();
    state.counters["first_page_ms"] = firstPage / state.iterations();
    list.clearSources();
    gEmuList.clear();
}

// The same done on the UI thread, as a restored search window does.
void BM_AllDatabasesSearchNow(benchmark::State& state, const char* text) {
    if (!fillAll()) return state.SkipWithError("no databases");
    MultiDBCachedTextMenu list("");
    for (auto _ : state) {
        state.PauseTiming();
        list.mItemCache.clear();
        state.ResumeTiming();
        list.clearSources();
        list.mSearchStr = text;
        list.prepare();
        list.prepareBGWorkers(0, std::min(5, list.getListNum()));
        state.PauseTiming();
        if (list.getListNum() > 0) waitForRows(list, 0, std::min(5, list.getListNum()) - 1);
        state.ResumeTiming();
    }
    state.counters["matches"] = list.getListNum();
    list.clearSources();
    gEmuList.clear();
}

void BM_OpenCachedListAndPageToItsEnd(benchmark::State& state) {
    if (!fillSingle()) return state.SkipWithError("no database");
    EmuItem emu = singleEmu();
    double openMs = 0, slowestPageMs = 0;
    int pages = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        DBCachedTextMenu list("BENCH", &emu, MENU_EMU_ROMS, "", nullptr, nullptr);
        list.mListNum = kTitles;
        list.prepareDB(romDbPath(kSingle).c_str(), romDbBaseName(kSingle).c_str(), ".");
        waitForRows(list, 0, 5);
        openMs += msSince(start);
        while (list.getCurrentPos() < kTitles - 1) {
            const Clock::time_point page = Clock::now();
            list.pageDown();
            const int pos = list.getCurrentPos();
            waitForRows(list, pos, std::min(pos + 5, kTitles - 1));
            slowestPageMs = std::max(slowestPageMs, msSince(page));
            ++pages;
        }
    }
    state.counters["open_ms"] = openMs / state.iterations();
    state.counters["pages"] = pages / state.iterations();
    state.counters["slowest_page_ms"] = slowestPageMs;
    state.counters["ms_per_page"] =
        benchmark::Counter(pages, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(BM_SingleListSearchKeystroke, one_letter, "s")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_SingleListSearchKeystroke, three_letters, "sfw")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_SingleListSearchNow, one_letter, "s")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AllDatabasesKeystroke, one_letter, "s")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_AllDatabasesKeystroke, three_letters, "sfw")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(60);
BENCHMARK_CAPTURE(BM_AllDatabasesSearchNow, one_letter, "s")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCachedListAndPageToItsEnd)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!uitest::startSolidTheme("/tmp/dblistbench", dblist::kBlackPage)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
