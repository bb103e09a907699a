/*
 * Lets page closes save the settings until a one-way atomic flag is set; nothing here clears it
 * again.
 */
#include "settings_save.h"

#include "system_state.h"
#include "theme_path.h"
#include "zorvik_logger.h"

#include <atomic>

namespace {

std::atomic<bool> sStopped{false};

}  // namespace

void saveSettingsOnClose(KeyShmInfo* shm) {
    if (sStopped.load()) {
        tprintf("settings not saved: reset running\n");
        return;
    }
    // The theme path is read at the time of saving, so a theme chosen meanwhile is the one stored.
    saveSystemState(shm, gThemePath);
}

void stopSettingsWrites() { sStopped.store(true); }

bool settingsWritesStopped() { return sStopped.load(); }
