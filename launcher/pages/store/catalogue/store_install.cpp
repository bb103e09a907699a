/*
 * Turns a server and a package name into a download that ends up in the apps folder, and removes
 * packages and leftover staging. Both values are checked before they enter a URL or a path; the
 * downloader does the rest once its request is filled in.
 */
#include "store_install.h"

#include "archive_placement.h"
#include "store_files.h"
#include "store_paths.h"
#include "store_values.h"

#include "zorvik_logger.h"

#include <sys/stat.h>

std::string storePackageUrl(const char* server, const char* package) {
    if (!server || !package || !isServerValue(server) || !isPlainName(package)) return "";
    return std::string("http://") + server + "/store/packages/" + package + ".zip";
}

int storeInstallPackage(const char* server, const char* package, DownloadCallback callback) {
    DownloadRequest request;
    request.url = storePackageUrl(server, package);
    request.targetFolder = store_paths::kDownloadsFolder;
    request.unpackFolder = store_paths::kAppsFolder;
    request.kind = ArchiveKind::Package;
    request.callback = std::move(callback);
    if (request.url.empty()) {
        tprintf("package not downloaded: no plain name or server\n");
        if (request.callback) request.callback(DOWNLOAD_MSG{DOWNLOAD_FAILED, -1});
        return -1;
    }
    // A URL that is not empty proves that package is neither null nor unplain.
    request.topFolder = package;
    tprintf("download %s\n", request.url.c_str());
    return download_start(std::move(request));
}

int storeRemovePackage(const char* package) {
    if (!package || !isPlainName(package)) return -1;
    return removeTree((std::string(store_paths::kAppsFolder) + "/" + package).c_str());
}

void storeRemoveStaleStaging() {
    struct stat info;
    // lstat does not follow a link, so even a dangling one counts as present and goes to
    // removeTree.
    if (lstat(store_paths::kStagingFolder, &info) != 0) return;
    tprintf("remove stale %s\n", store_paths::kStagingFolder);
    if (removeTree(store_paths::kStagingFolder) != 0) tprintf("cannot remove %s\n", store_paths::kStagingFolder);
}
