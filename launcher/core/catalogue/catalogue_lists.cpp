/*
 * Defines the shared catalogue lists, which start out empty.
 */
#include "catalogue_lists.h"

std::vector<AppItem> gAppList;
std::vector<EmuItem> gEmuList;
std::vector<EmuItem> gRAList;
std::vector<EmuItem> gBestEmuList;
std::vector<AppItem> gPortList;
std::vector<EmuItem> gBuiltInEmuList;
