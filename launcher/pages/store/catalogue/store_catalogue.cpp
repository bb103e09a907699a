/*
 * Fetches the store's catalogue archive through the downloader and loads the parsed table for the
 * store page. storeUpdateCache starts a download and returns its id, storeWaitCatalogue blocks on
 * that id, and the page's load and its Refresh chain the two for gStoreUrl. While a download runs,
 * its callbacks record the last state and the progress, each under a mutex of its own, and the
 * getters hand out copies.
 */
#include "store_catalogue.h"

#include "downloader.h"
#include "store_paths.h"
#include "store_values.h"

#include "system_state.h"
#include "zorvik_logger.h"

#include <cstring>
#include <mutex>

namespace {

constexpr int kEndWaitMs = 5000;  // for a download just ended to report

// The last state of the latest catalogue download: an older download's
// late report never overwrites a newer one's.
std::mutex sStatusLock;
int s_cacheDownStatus = 0;
int sStatusId = 0;
std::mutex sProgressLock;
WGET_MSG s_downProcess;

// With id 7 recorded, a report for 6 is dropped while 7 and 8 are stored, so this relies on later
// downloads getting larger ids.
void setStatus(int id, int state) {
    std::lock_guard<std::mutex> hold(sStatusLock);
    if (id < sStatusId) return;
    sStatusId = id;
    s_cacheDownStatus = state;
}

void storeCacheDownloadCb(DOWNLOAD_MSG msg) {
    if (msg.state == DOWNLOAD_FAILED) {
        tprintf("rx_download_term in storeCacheDownloadCb cache\n");
        rx_download_term(msg.id);
    }
    if (msg.state == DOWNLOAD_CANCELED || msg.state == DOWNLOAD_UNZIPPED) {
        download_monitor_stop(msg.id);
        std::lock_guard<std::mutex> hold(sProgressLock);
        std::memset(&s_downProcess, 0, sizeof s_downProcess);
    }
    setStatus(msg.id, msg.state);
}

void storeCacheDownloadMonitorCb(const WGET_MSG& msg) {
    std::lock_guard<std::mutex> hold(sProgressLock);
    s_downProcess = msg;
}

}  // namespace

int storeUpdateCache(const char* server) {
    DownloadRequest request;
    request.url = std::string(server ? server : "") + "/store/cache.zip";
    request.targetFolder = store_paths::kDownloadsFolder;
    request.unpackFolder = store_paths::kStoreFolder;
    request.topFolder = store_paths::kCacheName;
    request.kind = ArchiveKind::Catalogue;
    request.callback = storeCacheDownloadCb;
    // Leaves before download_start, so no callback runs and the recorded state stays as it was.
    if (!server || !isServerValue(server)) {
        tprintf("store server refused\n");
        return -1;
    }
    int id = download_start(request);
    if (id >= 0) download_monitor_start(id, storeCacheDownloadMonitorCb);
    return id;
}

int storeWaitCatalogue(int id, int timeoutMs) {
    if (id < 0) return DOWNLOAD_FAILED;
    int state = download_wait(id, timeoutMs);
    // 0 means the download has not ended in time; it is then stopped and given kEndWaitMs to
    // report, so by default a call can block for about 125 seconds.
    if (state != 0) return state;
    tprintf("catalogue download timed out\n");
    rx_download_term(id);
    state = download_wait(id, kEndWaitMs);
    return state > 0 ? state : DOWNLOAD_FAILED;
}

DB_STORE_SERVER* storeLoadCatalogue(bool download) {
    DB_STORE_SERVER* table = storeParse();
    tprintf("MarketCacheUpdate %d, %d\n", table->count, download ? 1 : 0);
    if (table->count == 0 && download) {
        // The result is not needed: the second parse shows whether a catalogue is there.
        storeWaitCatalogue(storeUpdateCache(gStoreUrl));
        tprintf("parse downloaded json\n");
        table = storeParse();
    }
    return table;
}

int storeRefreshCatalogue() { return storeWaitCatalogue(storeUpdateCache(gStoreUrl)); }

int storeCatalogueState() {
    std::lock_guard<std::mutex> hold(sStatusLock);
    return s_cacheDownStatus;
}

WGET_MSG storeCatalogueProgress() {
    std::lock_guard<std::mutex> hold(sProgressLock);
    return s_downProcess;
}

std::string storeIconPath(const char* package) {
    if (!package || !isPlainName(package)) return "";
    return std::string(store_paths::kCacheFolder) + "/icons/" + package + ".png";
}
