// Parsing a full catalogue (16 categories of 256 packages) into the table;
// run it in the device:
//   devsim/run --stage build/stage -- build/launcher/pages/store/catalogue/tests/store_parse_bench
#include "store_paths.h"
#include "store_table.h"

#include "devsim.h"
#include "zorvik_logger.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// One entry without a separator; the caller adds the commas. Category 3 and index 7 give the
// package name "pkg3_7". The long texts make the parser copy fields of a realistic size.
std::string package(int category, int index) {
    return R"({"package": "pkg)" + std::to_string(category) + "_" + std::to_string(index) +
           R"(", "label": "A package with a label of some length", "label.ch.lang": "一个软件包",
           "description": "Its description, long enough to take a few lines on the package page's second screen",
           "size": 5242880, "version": "1.0.0", "date": "2024-05-01", "category": "games"})";
}

// Each category's name in the index is also its file name: "cat0" is listed in index.json and its
// packages are in cat0.json. The counts must match the lists, 16 and 256.
void writeFullCatalogue() {
    std::string list;
    for (int c = 0; c < 16; ++c) {
        std::string name = "cat" + std::to_string(c);
        // The comma goes before every entry but the first, as JSON allows none after the last.
        list += (c ? "," : "") + std::string(R"({"package": ")") + name + R"(", "label": "Category"})";
        std::string packages;
        for (int i = 0; i < 256; ++i) packages += (i ? "," : "") + package(c, i);
        devsim::writeFile(std::string(store_paths::kCacheFolder) + "/" + name + ".json",
                          R"({"count": 256, "list": [)" + packages + "]}");
    }
    devsim::writeFile(std::string(store_paths::kCacheFolder) + "/index.json",
                      R"({"count": 16, "list": [)" + list + "]}");
}

void BM_StoreParseFullCatalogue(benchmark::State& state) {
    writeFullCatalogue();
    // Reading the very last package keeps the result in use, so the parse cannot be optimised
    // away. The files were written before the loop and are not timed.
    for (auto _ : state) benchmark::DoNotOptimize(storeParse()->list[15].list[255].size);
    // 16 * 256 is 4096 packages a round, so the rate shown is packages per second.
    state.SetItemsProcessed(state.iterations() * 16 * 256);
    state.counters["table_bytes"] = sizeof(DB_STORE_SERVER);
}
BENCHMARK(BM_StoreParseFullCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    initLogger(1);  // the parser's lines to the system log, not among the figures
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
