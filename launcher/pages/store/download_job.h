// One download's record and the steps its thread runs.
#pragma once

#include "downloader.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

struct DownloadJob {
    int id = 0;
    DownloadRequest request;
    std::atomic<bool> started{true};  // cleared when the download is ended

    std::mutex toolLock;
    int toolPid = -1;  // the tool running for it, not yet collected

    std::mutex stateLock;
    std::condition_variable stateChanged;
    bool filesSettled = false;  // archive and staging gone or placed
    int finalState = 0;         // after its last report
};

// The download thread: fetch, check, unpack, place, each step reported.
void runDownloadJob(DownloadJob& job);
// Clears the job's started flag and kills the tool it runs, by process id.
void killDownloadJob(DownloadJob& job);
// Waits until the job no longer touches its files; false on timeout.
bool waitFilesSettled(DownloadJob& job, int timeoutMs);
// Waits for the job's last report; 0 on timeout.
int waitFinalState(DownloadJob& job, int timeoutMs);
