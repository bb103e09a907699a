/*
 * Runs the system's commands and deletes the stored files, each job being a plain function whose
 * return value goes back to its caller. Power off returns 0, and only after its wait; flash mode
 * and the factory reset return the close event once their command is back. The ROM data job is
 * shared by its own row and the reset, and comes through a hook, as does the wait.
 */
#include "system_jobs.h"

#include "favourites.h"
#include "settings_save.h"
#include "shared_files.h"
#include "system_json_file.h"
#include "tool_runner.h"
#include "zorvik_event.h"
#include "zorvik_logger.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

SystemJobHooks gSystemJobHooks = {nullptr, nullptr};

namespace {

void runCommand(const char* const argv[]) {
    tprintf("run %s\n", argv[0]);
    tool_runner::run(argv);  // the system image's command; its status does not matter
}

void waitForShutdown() {
    if (gSystemJobHooks.waitForShutdown) {
        gSystemJobHooks.waitForShutdown(kShutdownWaitSeconds);
    } else {
        sleep(kShutdownWaitSeconds);
    }
}

void removeFile(const char* path) {
    // A file that is already gone counts as deleted; another error is logged and the caller
    // carries on with its next file.
    if (unlink(path) != 0 && errno != ENOENT) tprintf("cannot delete %s: %s\n", path, strerror(errno));
}

}  // namespace

int poweroff(void* arg) {
    (void)arg;
    const char* const argv[] = {"poweroff", nullptr};
    runCommand(argv);
    waitForShutdown();
    return 0;
}

int rebootefex(void* arg) {
    (void)arg;
    const char* const argv[] = {"reboot", "efex", nullptr};
    runCommand(argv);  // the dialog closes when it returns, and the launcher goes on
    return EVENT_CLOSE_WINDOW;
}

int refreshRomData(void* arg) {
    if (!gSystemJobHooks.removeRomData) {
        tprintf("no ROM data job\n");
        return EVENT_CLOSE_WINDOW;
    }
    return gSystemJobHooks.removeRomData(arg);
}

int removeuserdata(void* arg) {
    stopSettingsWrites();  // a page closed before the reboot must not bring system.json back
    // The result is dropped: without the hook, the reset still deletes the files below and
    // reboots.
    refreshRomData(arg);
    removeFile(kFavouritesFile);
    gFavoriteChanged = true;
    removeFile(SYSTEM_JSON_PATH);
    removeFile(kLanguageChosenFlag);
    removeFile(kVideoPlayerSettingsFile);
    removeFile(kStreamingSettingsFile);
    // Has the deletions written to storage before the reboot command starts.
    sync();
    const char* const argv[] = {"reboot", nullptr};
    runCommand(argv);
    return EVENT_CLOSE_WINDOW;
}
