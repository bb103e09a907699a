/*
 * Owns the single handle and checks it before each slot read.
 */
#include "launcher_key_shm.h"

namespace {

KeyShmInfo gShmInfo = {-1, nullptr};

}  // namespace

KeyShmInfo* launcherKeyShm() { return &gShmInfo; }

int launcherKeySlot(MonitorValue slot) { return isKeyShmAttached(&gShmInfo) ? GetKeyShm(&gShmInfo, slot) : 0; }
