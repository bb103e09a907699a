// Initials per second over 50,000 mixed titles (ASCII words, Chinese
// characters, kana and full-width forms without pinyin).
#include "pinyin.h"
#include "pinyin_table.h"
#include "utf8text.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr size_t kTitleCount = 50000;

// The seed is fixed, so each run measures the same titles and timings can be compared.
std::vector<std::string> mixedTitles() {
    static const char* const kWords[] = {"Street", "Fighter",  "II", "Metal",  "Slug",   "3", "King",
                                         "of",     "Fighters", "98", "Puzzle", "Bobble", "-", "DX"};
    uint32_t seed = 12345;
    // Unsigned arithmetic wraps modulo 2^32. The shift drops the low eight bits, which repeat
    // quickly in a generator of this kind.
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    std::vector<std::string> titles;
    titles.reserve(kTitleCount);
    for (size_t i = 0; i < kTitleCount; ++i) {
        std::string title;
        // Two to seven parts. Of four equal chances for each, one gives a word, one a character
        // without pinyin and two a group of Chinese characters.
        size_t parts = 2 + next(6);
        for (size_t p = 0; p < parts; ++p) {
            switch (next(4)) {
                case 0:
                    title += kWords[next(sizeof kWords / sizeof kWords[0])];
                    title += ' ';
                    break;
                case 3:  // kana or a full-width letter: no pinyin
                    utf8text::appendCodePoint(title, next(2) ? 0x3041 + next(80) : 0xFF21 + next(26));
                    break;
                default:
                    // One to three characters taken from the table itself, so each has an entry in
                    // gPinyinMap.
                    for (size_t n = 1 + next(3); n > 0; --n)
                        utf8text::appendCodePoint(title, thePinyinData[next(kPinyinRecordCount)].codepoint);
            }
        }
        titles.push_back(title);
    }
    return titles;
}

void BM_PinyinInitials(benchmark::State& state) {
    // Done before the timed loop; with an empty map the Chinese characters would all miss and come
    // out as spaces.
    InitPinYinMap();
    const std::vector<std::string> titles = mixedTitles();
    for (auto _ : state) {
        for (const auto& title : titles) {
            char* initials = GetPinyinInitials2(title.c_str());
            benchmark::DoNotOptimize(initials);
            // Freed inside the timed loop, so the figure includes allocation and release.
            std::free(initials);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * titles.size()));
}
BENCHMARK(BM_PinyinInitials)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
