// The installed apps as the store sees them: gAppList reloaded from the
// three app folders, and the app of a store package.
#pragma once

#include "catalogue_records.h"

// Empties gAppList and reads it again from /usr/zorvik/apps,
// /mnt/SDCARD/Apps and /mnt/UDISK/Apps, in that order.
void reloadAppList();
// The first app of gAppList whose package is package; null for none or
// for an empty name (a blank row is never installed).
const AppItem* findStoreApp(const char* package);
