/*
 * Counts the ROM rows of several databases in parallel and stores the results in the emulator
 * list. The calling thread and its helpers draw indexes from one shared atomic counter, and each
 * writes only the result slot of the index it drew, so no lock is needed. The list is only read
 * until every helper is joined; then one thread fills it in.
 */
#include "emu_rom_counts.h"

#include "rom_db.h"
#include "rom_db_names.h"
#include "rom_table.h"
#include "zorvik_logger.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

constexpr int kTagRomCount = 5100;
// Each database is a file of its own: a few are counted at once.
constexpr size_t kCountThreads = 4;

struct RomCount {
    bool found = false;  // the file exists
    int rows = 0;
};

RomCount romCountOf(const EmuItem& emu) {
    RomCount count;
    std::string path = romDbPath(emu.rompath);
    if (access(path.c_str(), F_OK) != 0) return count;
    count.found = true;
    sqlite3* db = openRomDb(path, RomDbUse::Build);
    if (db) countRomRows(db, romDbBaseName(emu.rompath), kRomFilesCondition, "", kTagRomCount, &count.rows);
    closeRomDb(db);
    return count;
}

struct CountJob {
    const std::vector<EmuItem>* list;
    std::vector<RomCount> counts;
    std::atomic<size_t> next{0};
};

void* countWorker(void* data) {
    auto* job = static_cast<CountJob*>(data);
    // The increment hands out each index once: with 2 emulators and two threads, draws 0 and 1 are
    // counted, 2 and 3 end the loops.
    for (size_t i; (i = job->next++) < job->list->size();) job->counts[i] = romCountOf((*job->list)[i]);
    return nullptr;
}

}  // namespace

int read_roms_num(std::vector<EmuItem>& list) {
    tprintf("emulist size = %d\n", static_cast<int>(list.size()));
    CountJob job;
    job.list = &list;
    job.counts.resize(list.size());
    // This thread counts too; a helper that cannot start leaves it more.
    std::vector<pthread_t> helpers;
    for (size_t i = 1; i < kCountThreads && i < list.size(); ++i) {
        pthread_t helper;
        if (pthread_create(&helper, nullptr, countWorker, &job) == 0) helpers.push_back(helper);
    }
    countWorker(&job);
    // job lives on this stack frame, so no helper may outlast it.
    for (pthread_t helper : helpers) pthread_join(helper, nullptr);
    // Logged in list order, whichever finished first.
    for (size_t i = 0; i < list.size(); ++i) {
        EmuItem& emu = list[i];
        if (job.counts[i].found) tprintf("db: %s\n", romDbPath(emu.rompath).c_str());
        emu.romcount = job.counts[i].rows;
        tprintf("%s_roms romsnum = %d\n", romDbBaseName(emu.rompath).c_str(), emu.romcount);
    }
    return 0;
}
