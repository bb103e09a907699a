// The bodies of the scanning threads: each runs while the UI thread draws
// the scanning animation, and clears sScanning as its last step (release),
// whatever happened on the way. Their starters are on the UI thread.
#pragma once

#include "catalogue_records.h"

#include <string>

// The list a ROM page shows, as its preparation fills it.
class PreparedRomList {
public:
    virtual ~PreparedRomList() = default;
    // The number of rows the list shows.
    virtual void setListNum(int count) = 0;
    // Opens the list's own connection to dbFile and queues its first page.
    virtual int prepareDB(const char* dbFile, const char* table, const char* ppath) = 0;
};

// What the thread of one ROM list gets; its starter owns it and joins the
// thread before destroying it.
struct PrepareRomBrowserData {
    PreparedRomList* menu;
    EmuItem* emu;
    std::string ppath;   // subfolder, empty for the top
    std::string search;  // empty for a folder listing
};

// "enableswapthread" at start-up: the ROM counts of the Emus and Best lists.
int prepare_job(void* unused);
// "rombrowser" of a ROM list: builds the database when needed, sets the
// list's count and opens its connection. data is a PrepareRomBrowserData.
int prepare_rom_browser_menu_thread(void* data);
// "rombrowser" before the search over all emulators: builds the databases
// that do not exist yet, showing their files as progress. The number of
// ROMs it expected.
int check_emu_dbs_thread(void* unused);
