// The hot-plug watcher "hotplugthread": every 100 ms it looks at the SD
// card and USB disk mounts (events 44, 45, 48, 49) and the wired headphone
// (event 20), and once a second at a connected Bluetooth headset (event 20,
// sent 2 s after its last change). It only reads and posts user events.
#pragma once

// 0, or -1 when its lock or thread cannot be made (nothing is watched).
int startHotplugThread();
// Wakes the thread at once and waits for it to end.
void stopHotplugThread();
