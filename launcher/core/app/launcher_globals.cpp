/*
 * Holds the icon surfaces and frees them; a repeated release finds an empty list.
 */
#include "launcher_globals.h"

std::vector<ZorvikSurface*> gAppIconList;

void releaseAppIcons() {
    for (ZorvikSurface* icon : gAppIconList) delete icon;
    gAppIconList.clear();
}
