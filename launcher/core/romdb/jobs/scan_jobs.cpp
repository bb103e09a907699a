/*
 * Runs the slow ROM work of the scanning threads: counting rows, preparing one list, and building
 * absent databases. Each body ends in jobDone, after its last use of shared data, because that is
 * what tells the waiting side it may go on.
 */
#include "scan_jobs.h"

#include "catalogue_lists.h"
#include "emu_rom_counts.h"
#include "rom_count.h"
#include "rom_db_build.h"
#include "rom_db_names.h"
#include "scan_state.h"
#include "zorvik_logger.h"

#include <unistd.h>

#include <vector>

namespace {

void jobDone() { endScanning(); }

}  // namespace

int prepare_job(void* /*unused*/) {
    sync();
    read_roms_num(gEmuList);
    read_roms_num(gBestEmuList);
    jobDone();
    return 0;
}

int prepare_rom_browser_menu_thread(void* data) {
    auto* prepare = static_cast<PrepareRomBrowserData*>(data);
    EmuItem* emu = prepare->emu;
    int count = create_rom_db(emu, prepare->ppath, prepare->search);
    prepare->menu->setListNum(count);
    tprintf("create_rom_browser_menu %p, ppath %s, search %s, num %d\n", static_cast<void*>(prepare->menu),
            prepare->ppath.c_str(), prepare->search.c_str(), count);
    // create_rom_db gets the top folder as an empty string, but the list's query needs it as ".".
    std::string ppath = prepare->ppath.empty() ? "." : prepare->ppath;
    prepare->menu->prepareDB(romDbPath(emu->rompath).c_str(), romDbBaseName(emu->rompath).c_str(), ppath.c_str());
    jobDone();
    return 0;
}

int check_emu_dbs_thread(void* /*unused*/) {
    sScanningCount = 0;
    std::vector<EmuItem*> missing;
    int sum = 0;
    for (std::vector<EmuItem>* list : {&gBuiltInEmuList, &gEmuList}) {
        for (EmuItem& emu : *list) {
            if (access(romDbPath(emu.rompath).c_str(), F_OK) == 0) continue;
            int count = CountNumber(emu.rompath);
            sum += count;
            // A folder that counts 0 gets no database, so the next check counts it again.
            if (count != 0) missing.push_back(&emu);
        }
    }
    // The total must be known before the first build starts raising the scanned count.
    sTotalCount = sum;
    for (EmuItem* emu : missing) {
        int rows = create_rom_db(emu, ".", "");
        tprintf("db %s %d items\n", emu->rompath.c_str(), rows);
    }
    sTotalCount = 0;
    jobDone();
    return sum;
}
