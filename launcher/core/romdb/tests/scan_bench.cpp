// First scan of a generated card into the ROM databases, beside a bare
// readdir+stat walk of the same tree in the same run.
//
// BM_FirstScan: every emulator's database, the log to /dev/null, the
// closing flush of the file systems timed apart (it flushes the whole
// machine). BM_FirstListOpen: the first open of one list as the launcher
// makes it, its list job with its flushes and its log lines to the system
// log; run it with the card on a disk file system, not the device's tmpfs:
//   devsim/run --stage build/stage --sdcard build/bench-card -- build/launcher/core/romdb/tests/romdb_scan_bench
#include "catalogue_records.h"
#include "devsim.h"
#include "pinyin.h"
#include "rom_db.h"
#include "rom_db_build.h"
#include "rom_db_names.h"
#include "scan_jobs.h"
#include "scan_state.h"
#include "titledb.h"
#include "zorvik_logger.h"

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char kCard[] = "/mnt/SDCARD/Roms";
const char kListCard[] = "/mnt/SDCARD/ListRoms";

struct System {
    const char* folder;
    const char* extension;
    int shortname;
};
const System kSystems[] = {{"FC", "nes", 0},     {"SFC", "sfc", 0},   {"GB", "gb", 0},  {"GBA", "gba", 0},
                           {"MD", "md", 0},      {"PCE", "pce", 0},   {"MS", "sms", 0}, {"PS", "cue", 0},
                           {"NEOGEO", "zip", 0}, {"ARCADE", "zip", 1}};

const char* const kWords[] = {"Super", "Mario",   "Bros",   "Legend", "Zelda", "Street", "Fighter", "Dragon", "Quest",
                              "Final", "Fantasy", "Castle", "Metal",  "Slug",  "Sonic",  "Racing",  "Star",   "Force"};
const char* const kChinese[] = {"\xE8\xB6\x85\xE7\xBA\xA7", "\xE9\xA9\xAC\xE9\x87\x8C\xE5\xA5\xA5",
                                "\xE9\xBE\x99\xE7\x8F\xA0", "\xE4\xB8\x89\xE5\x9B\xBD\xE5\xBF\x97",
                                "\xE6\x88\x98\xE6\x96\x97"};
const char* const kRegions[] = {"(USA)", "(Europe)", "(Japan)", "(World) (Rev 1)"};

std::string romName(const System& system, int index) {
    if (system.shortname) {
        // Real set names from the title table, numbered past its end.
        const GameTitleEntry& entry = s_mamedb_en[index % 3000];
        return std::string(entry.romname) + (index >= 3000 ? std::to_string(index) : "") + ".zip";
    }
    std::string name;
    if (index % 5 == 0) {
        name = std::string(kChinese[(index / 5) % 5]) + " " + std::to_string(index);
    } else {
        name = std::string(kWords[index % 18]) + " " + kWords[(index / 18) % 18] + " " + std::to_string(index) + " " +
               kRegions[index % 4];
    }
    return name + "." + system.extension;
}

EmuItem emulatorOf(const System& system, const std::string& card) {
    EmuItem emu;
    emu.label = system.folder;
    emu.rompath = card + "/" + system.folder;
    emu.imgpath = emu.rompath + "/Imgs";
    emu.shortname = system.shortname;
    emu.extlist = {system.extension};
    return emu;
}

// The emulator's ROM folder with files ROMs; every tenth in a subfolder of ten.
void makeRomFolder(const EmuItem& emu, const System& system, int files) {
    mkdir(emu.rompath.c_str(), 0755);
    for (int i = 0; i < files; ++i) {
        std::string folder = emu.rompath;
        if (i % 10 == 9) {
            folder += "/Collection " + std::to_string(i / 100);
            mkdir(folder.c_str(), 0755);
        }
        FILE* file = fopen((folder + "/" + romName(system, i)).c_str(), "w");
        if (file) fclose(file);
    }
}

std::vector<EmuItem> sEmus;
int sCardFiles = 0;

// Ten systems sharing the ROM files.
void makeCard(int files) {
    if (sCardFiles == files) return;
    devsim::removePath(kCard);
    mkdir(kCard, 0755);
    sEmus.clear();
    for (const System& system : kSystems) {
        sEmus.push_back(emulatorOf(system, kCard));
        makeRomFolder(sEmus.back(), system, files / 10);
    }
    sCardFiles = files;
}

void removeDatabases() {
    for (const EmuItem& emu : sEmus) unlink(romDbPath(emu.rompath).c_str());
}

int bareWalk(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    int files = 0;
    std::string path;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        path.assign(folder).append("/").append(entry->d_name);
        struct stat st;
        if (stat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            files += bareWalk(path);
        else
            ++files;
    }
    closedir(dir);
    return files;
}

double secondsOf(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int sFlushes = 0;
void countFlush() { ++sFlushes; }

void BM_FirstScan(benchmark::State& state) {
    makeCard(static_cast<int>(state.range(0)));
    gRomDbFlush = countFlush;
    double build = 0, walk = 0, flush = 0;
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        removeDatabases();
        sFlushes = 0;
        walk += secondsOf([] {
            int files = 0;
            for (const EmuItem& emu : sEmus) files += bareWalk(emu.rompath);
            benchmark::DoNotOptimize(files);
        });
        state.ResumeTiming();
        build += secondsOf([&rows] {
            rows = 0;
            for (EmuItem& emu : sEmus) {
                sTotalCount = 0;
                sScanningCount = 0;
                rows += create_rom_db(&emu, "", "");
            }
        });
        state.PauseTiming();
        flush += secondsOf([] {
            for (int i = 0; i < sFlushes; ++i) sync();
        });
        state.ResumeTiming();
    }
    gRomDbFlush = sync;
    double n = static_cast<double>(state.iterations());
    state.counters["rows"] = rows;
    state.counters["walk_ms"] = 1000 * walk / n;
    state.counters["build_ms"] = 1000 * build / n;
    state.counters["build_per_walk"] = build / walk;
    state.counters["sync_ms_apart"] = 1000 * flush / n;
}
// The machine may be shared: several repetitions, the median counts.
BENCHMARK(BM_FirstScan)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);
BENCHMARK(BM_FirstScan)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

// The list as its job fills it: the count, and the list's own connection.
class OpenedList : public PreparedRomList {
public:
    void setListNum(int count) override { rows = count; }
    int prepareDB(const char* dbFile, const char* /*table*/, const char* /*ppath*/) override {
        closeRomDb(openRomDb(dbFile, RomDbUse::List));
        return 0;
    }
    int rows = 0;
};

double sFlushSeconds = 0;
void timedFlush() {
    ++sFlushes;
    sFlushSeconds += secondsOf([] { sync(); });
}

bool onTmpfs(const char* path) {
    struct statfs fs;
    return statfs(path, &fs) == 0 && fs.f_type == TMPFS_MAGIC;
}

void BM_FirstListOpen(benchmark::State& state) {
    static int sListFiles = 0;
    const System& system = kSystems[0];
    EmuItem emu = emulatorOf(system, kListCard);
    if (sListFiles != state.range(0)) {
        devsim::removePath(kListCard);
        mkdir(kListCard, 0755);
        makeRomFolder(emu, system, static_cast<int>(state.range(0)));
        sListFiles = static_cast<int>(state.range(0));
    }
    state.SetLabel(onTmpfs(kListCard) ? "card on tmpfs: give devsim/run --sdcard" : "card on disk");
    initLogger(1);
    gRomDbFlush = timedFlush;
    sFlushes = 0;
    sFlushSeconds = 0;
    double open = 0, walk = 0;
    OpenedList list;
    for (auto _ : state) {
        state.PauseTiming();
        unlink(romDbPath(emu.rompath).c_str());
        // The last open's log lines sent, so that neither measure shares
        // the machine with them.
        flushLogger();
        // The walk first: both find the folder in the page cache.
        walk += secondsOf([&emu] { benchmark::DoNotOptimize(bareWalk(emu.rompath)); });
        state.ResumeTiming();
        open += secondsOf([&emu, &list] {
            PrepareRomBrowserData data{&list, &emu, "", ""};
            sTotalCount = 0;
            sScanningCount = 0;
            prepare_rom_browser_menu_thread(&data);
        });
    }
    gRomDbFlush = sync;
    initLogger(0);
    double n = static_cast<double>(state.iterations());
    state.counters["rows"] = list.rows;
    state.counters["walk_ms"] = 1000 * walk / n;
    state.counters["open_ms"] = 1000 * open / n;
    state.counters["open_per_walk"] = open / walk;
    state.counters["syncs"] = sFlushes / n;
    state.counters["sync_ms_within"] = 1000 * sFlushSeconds / n;
}
BENCHMARK(BM_FirstListOpen)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    InitPinYinMap();
    // The first scan's log lines go where the launcher's log would with
    // "-d"; here nowhere. The list open logs to the system log.
    if (!freopen("/dev/null", "w", stdout)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
