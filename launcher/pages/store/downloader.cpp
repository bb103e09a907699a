#include "downloader.h"

#include "download_job.h"
#include "store_paths.h"
#include "store_values.h"

#include "zorvik_logger.h"

#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace {

// How long a new download waits for an ended one to let go of its files.
constexpr int kSettleWaitMs = 10000;
// Records kept for download_wait after their download ended.
constexpr size_t kKeptRecords = 16;

std::mutex sStartLock;  // one start at a time
std::mutex sLock;       // the records below
std::shared_ptr<DownloadJob> sCurrent;
std::map<int, std::shared_ptr<DownloadJob>> sJobs;
int sNextId = 1;

std::shared_ptr<DownloadJob> findJob(int id) {
    std::lock_guard<std::mutex> hold(sLock);
    auto found = sJobs.find(id);
    return found == sJobs.end() ? nullptr : found->second;
}

bool refused(const DownloadRequest& request) {
    if (request.url.size() > kMaxUrlLength) return true;
    return !isPlainName(request.url.substr(request.url.rfind('/') + 1));
}

int refuse(const DownloadRequest& request, const char* why) {
    tprintf("download refused: %s\n", why);
    if (request.callback) request.callback(DOWNLOAD_MSG{DOWNLOAD_FAILED, -1});
    return -1;
}

}  // namespace

int download_start(DownloadRequest request) {
    if (refused(request)) return refuse(request, "address");
    std::unique_lock<std::mutex> starting(sStartLock);
    std::shared_ptr<DownloadJob> previous;
    {
        std::lock_guard<std::mutex> hold(sLock);
        previous = sCurrent;
    }
    if (previous && !waitFilesSettled(*previous, 0)) {
        tprintf("download_kill in download_start\n");
        killDownloadJob(*previous);
        // The two would share the archive, the log and the staging folder.
        if (!waitFilesSettled(*previous, kSettleWaitMs)) {
            starting.unlock();
            return refuse(request, "previous download still runs");
        }
    }
    // The previous download's log goes now: a monitor started when this
    // returns never reports it as this download's progress.
    unlink(store_paths::kWgetLog);
    auto job = std::make_shared<DownloadJob>();
    job->request = std::move(request);
    {
        std::lock_guard<std::mutex> hold(sLock);
        job->id = sNextId++;
        sCurrent = job;
        sJobs[job->id] = job;
        while (sJobs.size() > kKeptRecords) sJobs.erase(sJobs.begin());
    }
    tprintf("download start...\n");
    std::thread([job] { runDownloadJob(*job); }).detach();
    return job->id;
}

void download_kill() {
    tprintf("kill download...\n");
    std::shared_ptr<DownloadJob> current;
    {
        std::lock_guard<std::mutex> hold(sLock);
        current = sCurrent;
    }
    if (current) killDownloadJob(*current);
    tprintf("kill download done.\n");
}

void rx_download_term(int id) {
    tprintf("download_kill in rx_download_term\n");
    if (std::shared_ptr<DownloadJob> job = findJob(id)) killDownloadJob(*job);
    download_monitor_stop(id);
}

int download_wait(int id, int timeoutMs) {
    std::shared_ptr<DownloadJob> job = findJob(id);
    return job ? waitFinalState(*job, timeoutMs) : -1;
}

int download_current_id() {
    std::lock_guard<std::mutex> hold(sLock);
    return sCurrent ? sCurrent->id : -1;
}
