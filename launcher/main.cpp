// The launcher program: the core's pages and those of pages/ go into the
// page factory, then the launcher runs.
#include "hall_menu.h"
#include "launcher_run.h"
#include "page_factory.h"
#include "store_windows.h"
#include "window_types.h"

namespace {
ListMenu* hallPage(MenuWindow*) { return new HallMenu(); }
}  // namespace

int main(int argc, char** argv) {
    registerCorePages();
    registerPage(MENU_HALL, hallPage);
    for (int type : {MENU_STORE, MENU_STORE_LIST, MENU_STORE_ITEM, MENU_STORE_URL})
        registerWindow(type, newStoreWindow);
    return runLauncher(argc, argv);
}
