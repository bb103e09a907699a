#include "launcher_globals.h"

KeyShmInfo gShmInfo = {-1, nullptr};

std::vector<ZorvikSurface*> gAppIconList;

void releaseAppIcons() {
    for (ZorvikSurface* icon : gAppIconList) delete icon;
    gAppIconList.clear();
}
