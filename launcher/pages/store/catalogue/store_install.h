// Installing and removing a store package under /mnt/UDISK/Apps.
#pragma once

#include "downloader.h"

#include <string>

// "http://<server>/store/packages/<package>.zip"; "" when the server is not
// a server value or the package name is not plain (an empty name of a
// blank row included).
std::string storePackageUrl(const char* server, const char* package);

// Starts downloading package from server into /mnt/UDISK/Downloads; it is
// placed as /mnt/UDISK/Apps/<package> only when whole and its config.json
// names the package. The download's id, or -1 when refused (the callback
// then got DOWNLOAD_FAILED).
int storeInstallPackage(const char* server, const char* package, DownloadCallback callback);

// Removes /mnt/UDISK/Apps/<package> with everything in it, following no
// link. 0 (also when it was not there); -1 for a name that is not plain,
// or when something stayed.
int storeRemovePackage(const char* package);

// At start-up: a staging folder left by a download cut short goes.
void storeRemoveStaleStaging();
