// The one way the settings pages write system.json: every live setting,
// with the current theme, when a page closes. Once a factory reset has
// begun nothing is written any more, so a page closed before the reboot
// cannot bring the deleted file back.
#pragma once

#include "slotctl.h"

void saveSettingsOnClose(KeyShmInfo* shm);
// From now on saveSettingsOnClose writes nothing. Any thread.
void stopSettingsWrites();
bool settingsWritesStopped();
