// The launcher's one handle of the key shared memory: attached at start-up,
// detached at shutdown. Every part of the launcher reaches it here; the
// toolkit reads it through gStatusBarSources.keyShm, which the launcher
// points at it.
#pragma once

#include "slotctl.h"

// Never null; its address stays fixed, so pages can be handed it before
// it is attached.
KeyShmInfo* launcherKeyShm();
// The value of slot; 0 while the handle is not attached.
int launcherKeySlot(MonitorValue slot);
