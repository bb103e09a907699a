// The launcher program: the core's pages and those of pages/ go into the
// page factory, the pages' services into the start-up, then the launcher
// runs. A key test flag left by a launcher that ended with the test open
// would keep the power and volume keys from the key monitor: it goes first.
#include "key_test_flag.h"
#include "launcher_pages.h"
#include "launcher_run.h"
#include "launcher_wiring.h"

int main(int argc, char** argv) {
    removeKeyTestFlag();
    registerLauncherPages();
    wireLauncherServices();
    return runLauncher(argc, argv);
}
