// The package page's work away from its keys and drawing: the download
// thread and callbacks, the removal behind a progress dialog and the
// launch line of OPEN.
#pragma once

#include "store_table.h"

#include <string>

// Pushes the Uninstall progress dialog; it removes a copy of item's folder.
void openRemoveDialog(const DB_STORE_ITEM& item);
// The hand-off line of an app's launch path: cd to its folder, chmod a+x
// and run "./<script>"; a path of plain characters stands as it is, any
// other is quoted as one shell word. "" when the path holds no "/".
std::string storeAppLine(const std::string& launch);
