// The page of a catalogue emulator's ROM list (type 23): its database made
// or opened on a "rombrowser" thread behind the scanning picture, then
// placed at the folder's remembered position.
#include "db_cached_text_menu.h"
#include "page_factory.h"
#include "page_window.h"
#include "scan_jobs.h"
#include "scan_state.h"
#include "scanning_anim.h"
#include "window_types.h"
#include "zorvik_logger.h"
#include "zorvik_window.h"

namespace {

const int kRomListWidth = 848;

// The list as the preparation thread fills it.
class RomListPreparation : public PreparedRomList {
public:
    explicit RomListPreparation(DBCachedTextMenu* list) : mList(list) {}
    void setListNum(int count) override { mList->mListNum = count; }
    int prepareDB(const char* dbFile, const char* table, const char* ppath) override {
        return mList->prepareDB(dbFile, table, ppath);
    }

private:
    DBCachedTextMenu* mList;
};

ListMenu* buildRomList(MenuWindow* window) {
    EmuItem* emu = window->emu();
    if (!emu) return nullptr;
    sScanningCount = 0;
    if (emu->rompath.empty()) return nullptr;
    tprintf("load files in %s %s\n", emu->rompath.c_str(), window->mSubPath.c_str());
    auto* list = new DBCachedTextMenu(emu->label.c_str(), emu, MENU_EMU_ROMS, window->mSearchText,
                                      "skin/list-item-1line-sort-bg-f.png", "skin/list-item-1line-sort-bg-n.png");
    list->setDrawThumb(true);
    list->mEmptyTextInRect = true;
    // The rows end 10 pixels before the picture of the current row at x 868.
    SDL_Rect rect = {0, 80, kRomListWidth, 580};
    list->setRect(rect);
    RomListPreparation preparation(list);
    PrepareRomBrowserData data{&preparation, emu, window->mSubPath, window->mSearchText};
    ScanningData scanning{MENU_EMU_ROMS, false, emu->label.c_str(), emu->background, emu->themecolor, emu->effectsh};
    runScanningJob("rombrowser", prepare_rom_browser_menu_thread, &data, &scanning, true);
    // The folder's remembered position wins over the saved window's.
    const std::string key = window->romFolderKey();
    for (const RomWinIdx& idx : gRomIdxs) {
        if (idx.path != key) continue;
        list->restorePos(idx.pos, idx.start, idx.end);
        return list;
    }
    list->restorePos(window->mRestorePos, window->mRestorePageStart, window->mRestorePageEnd);
    return list;
}

}  // namespace

void registerRomListPage() { registerPage(MENU_EMU_ROMS, buildRomList, true); }
