// The Wi-Fi page (MENU_WIFI) and the hotspot page (MENU_HOTSPOT) as
// windows of their own: the page frame with its title and one row list.
// The page factory builds them by their window types.
#pragma once

#include "slotctl.h"

class WifiMenuDrawer;
class ZorvisWindow;

ZorvisWindow* newWifiPage(KeyShmInfo* shm);
ZorvisWindow* newHotspotPage(KeyShmInfo* shm);

// The row list of a window made here; null for any other window.
WifiMenuDrawer* networkPageMenu(ZorvisWindow* window);
