// The launcher program: the core's pages and those of pages/ go into the
// page factory, then the launcher runs.
#include "launcher_pages.h"
#include "launcher_run.h"

int main(int argc, char** argv) {
    registerLauncherPages();
    return runLauncher(argc, argv);
}
