// Database-backed ROM lists as a player sees them: an emulator's folder
// listing of 300 games read page by page from its ROM database, and the
// search over every database ("--search TEXT"). Each state is announced
// on standard output one frame after it was presented, with "full" once
// every row of the visible page has arrived from the worker ("shown page
// 6 full"), so a test knows when to take its screenshot.
#include "catalogue_lists.h"
#include "db_cached_text_menu.h"
#include "demo_list_window.h"
#include "demo_screen.h"
#include "favourites.h"
#include "langutil.h"
#include "list_fixture.h"
#include "multi_db_cached_text_menu.h"
#include "ui_hooks.h"
#include "window_types.h"
#include "zorvik_event.h"
#include "zorvik_window.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kDemoFolder[] = "/tmp/dblistdemo";
const std::string kRoms = "/mnt/SDCARD/Roms/FC";

const char* const kWords[] = {"Super", "Mario", "Bros",   "Legend", "Zelda",   "Metroid", "Castle",
                              "Quest", "Ninja", "Gaiden", "Dragon", "Warrior", "Mega",    "Man"};

// Two folders and 300 games with their initials, one of them a favourite.
int fillCard() {
    std::vector<RomRow> rows = {listfix::folder(kRoms, "Hacks"), listfix::folder(kRoms, "Homebrew")};
    for (int i = 0; i < 300; ++i) {
        const char* a = kWords[i % 14];
        const char* b = kWords[(i / 14 + 3) % 14];
        char title[64];
        snprintf(title, sizeof title, "%s %s %03d", a, b, i);
        std::string initials = {static_cast<char>(a[0] | 0x20), static_cast<char>(b[0] | 0x20)};
        rows.push_back(listfix::rom(kRoms, title, initials));
    }
    unlink(kFavouritesFile);
    addFavouriteLine("{\"label\":\"" + rows[2].disp + "\",\"rompath\":\"" + rows[2].path + "\"}");
    return listfix::fillRomDb(kRoms, rows);
}

// B ends the program; every other code of the list is consumed.
class ListPage : public DemoListWindow {
public:
    explicit ListPage(TextMenuDrawer* menu) : DemoListWindow("FC", MENU_EMU_ROMS, menu) {}
    int eventHandling() override {
        const int code = mMenu->eventHandling();
        return code == EVENT_CLOSE_WINDOW ? EVENT_QUIT : -1;
    }

    // "page <position>", and " full" when the rows on screen are all there.
    std::string describe() {
        const int n = mMenu->getListNum();
        const int last =
            std::min(n - 1, mMenu->mPageStartPos + static_cast<TextMenuDrawer*>(mMenu)->mItemNumPerPage - 1);
        bool full = n > 0;
        for (int i = mMenu->mPageStartPos; i <= last && full; ++i) full = mMenu->getItemByIndex(i) != nullptr;
        return "page " + std::to_string(mMenu->getCurrentPos()) + (full ? " full" : "");
    }
};

void announceFrame() {
    auto* page = gWinList && !gWinList->empty() ? dynamic_cast<ListPage*>(gWinList->back()) : nullptr;
    announceDrawn(page ? page->describe() : "");
}

EmuItem sEmu;

}  // namespace

int main(int argc, char** argv) {
    const std::string search = argc == 3 && strcmp(argv[1], "--search") == 0 ? argv[2] : "";
    if (fillCard() != 0) return 2;
    if (startDemoProgram(std::string(kDemoFolder) + "/app") != 0) return 2;
    initJoyStick();
    gUiHooks.frameStart = announceFrame;

    sEmu.label = "FC";
    sEmu.rompath = kRoms;
    gEmuList = {sEmu};
    TextMenuDrawer* menu;
    if (search.empty()) {
        auto* list = new DBCachedTextMenu("FC", &gEmuList[0], MENU_EMU_ROMS, "", "skin/list-item-1line-sort-bg-f.png",
                                          "skin/list-item-1line-sort-bg-n.png");
        list->mListNum = 302;
        list->prepareDB(romDbPath(kRoms).c_str(), romDbBaseName(kRoms).c_str(), ".");
        menu = list;
    } else {
        menu = new MultiDBCachedTextMenu(search);
    }
    std::vector<ZorvisWindow*> windows = {new ListPage(menu)};
    runWindows(windows);
    printf("ended\n");
    stopDemoProgram();
    return 0;
}
