/*
 * Takes one download through fetch, check, unpack and placement on the calling thread, while other
 * threads may kill it or wait for it through the shared DownloadJob. Tools run through runTool,
 * where toolLock ties the started flag to the pid, so a kill either keeps the next tool from
 * starting or hits the running one. Each ending settles the files, then makes the last report,
 * then publishes finalState.
 */
#include "download_job.h"

#include "archive_placement.h"
#include "store_paths.h"

#include "tool_runner.h"
#include "zorvik_logger.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

constexpr int kToolPollMs = 20;
// Keeps the tool's messages untranslated, since the log parser looks for English text such as
// "Length: " and "already fully".
const char* const kToolEnvironment[] = {"LC_ALL=C", nullptr};

std::string archiveName(const std::string& url) { return url.substr(url.rfind('/') + 1); }

std::string joined(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& arg : argv) line += (line.empty() ? "" : " ") + arg;
    return line;
}

// Runs a tool for the job, killable by download_kill through its pid; the
// pid is given up only once the tool is collected, so no other process
// can be hit by that number. -1 when the job was ended before it started.
int runTool(DownloadJob& job, const std::vector<std::string>& argv) {
    std::vector<const char*> args;
    for (const std::string& arg : argv) args.push_back(arg.c_str());
    args.push_back(nullptr);
    int pid;
    {
        // The flag is checked and the pid stored under one lock; a kill falling between the two
        // would find no pid, and the tool would run on.
        std::lock_guard<std::mutex> hold(job.toolLock);
        if (!job.started) return -1;
        // Their messages that matter go to the log or standard error.
        tool_runner::Child child;
        unsigned streams = tool_runner::kInputFromNull | tool_runner::kOutputToNull;
        if (tool_runner::start(args[0], args.data(), kToolEnvironment, streams, child) != 0) return -1;
        pid = job.toolPid = child.pid;
    }
    for (;;) {
        {
            std::lock_guard<std::mutex> hold(job.toolLock);
            // Polls without blocking and drops the lock between polls; a blocking wait here would
            // keep killDownloadJob out until the tool ended by itself.
            int status = tool_runner::waitUpTo(pid, 0);
            if (status != tool_runner::kStillRunning) {
                job.toolPid = -1;
                return status;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kToolPollMs));
    }
}

// A negative status gives -1, a normal exit its code, and a death by signal 128 plus the signal:
// SIGKILL (9) becomes 137.
int exitCode(int status) {
    if (status < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void report(DownloadJob& job, int state) {
    if (job.request.callback) job.request.callback(DOWNLOAD_MSG{state, job.id});
}

// The archive is deleted before the flag is set, because a waiting download_start goes on at once
// and may fetch to the same path.
void settleFiles(DownloadJob& job, const std::string& archive) {
    unlink(archive.c_str());
    std::lock_guard<std::mutex> hold(job.stateLock);
    job.filesSettled = true;
    job.stateChanged.notify_all();
}

// The callback runs before stateLock is taken, as it may itself call functions that take it.
// Whoever sees finalState set knows that the last report has been delivered.
void finish(DownloadJob& job, int state) {
    report(job, state);
    std::lock_guard<std::mutex> hold(job.stateLock);
    job.finalState = state;
    job.stateChanged.notify_all();
}

// Fetches the archive; the tool's status.
int fetch(DownloadJob& job, const std::string& archive) {
    const DownloadRequest& request = job.request;
    // No resume builds on an old file, and no planted link is written through.
    unlink(archive.c_str());
    unlink(store_paths::kWgetLog);
    std::vector<std::string> argv = {
        "wget-ssl",           "-T", std::to_string(kFetchTimeoutSeconds), "-t", std::to_string(kFetchTries), "-o",
        store_paths::kWgetLog};
    if (!request.targetFolder.empty()) argv.insert(argv.end(), {"-P", request.targetFolder});
    // The "--" ends the options, so an address starting with a dash is not read as one.
    argv.insert(argv.end(), {"--", request.url});
    tprintf("cmd:%s\n", joined(argv).c_str());
    return runTool(job, argv);
}

}  // namespace

void runDownloadJob(DownloadJob& job) {
    tprintf("%s pid %u tid %u (0x%x)\n", "new thread_download:", static_cast<unsigned>(getpid()),
            static_cast<unsigned>(syscall(SYS_gettid)), static_cast<unsigned>(syscall(SYS_gettid)));
    const DownloadRequest& request = job.request;
    std::string folder = request.targetFolder.empty() ? "." : request.targetFolder;
    std::string archive = folder + "/" + archiveName(request.url);
    report(job, DOWNLOAD_STARTED);
    int status = exitCode(fetch(job, archive));
    if (status != 0) {
        settleFiles(job, archive);
        finish(job, DOWNLOAD_FAILED);
        tprintf("thread download failed %d\n", status);
        return;
    }
    struct stat info;
    tprintf("download done %d.\n", stat(folder.c_str(), &info) == 0 ? 0 : -1);
    report(job, DOWNLOAD_FINISHED);
    tprintf("unzip start.\n");
    // A kill that fell between two tools had no pid to signal and left only the cleared flag,
    // which is noticed here.
    if (!job.started) {
        settleFiles(job, archive);
        finish(job, DOWNLOAD_CANCELED);
        tprintf("thread download canceled.\n");
        return;
    }
    report(job, DOWNLOAD_UNZIPPING);
    ToolRun run = [&job](const std::vector<std::string>& argv) { return runTool(job, argv); };
    int placed = placeArchive(archive, request.kind, request.topFolder, request.unpackFolder, run);
    tprintf("unzip done.\n");
    settleFiles(job, archive);
    tprintf("remove %s zip done.\n", archive.c_str());
    finish(job, placed == 0 ? DOWNLOAD_UNZIPPED : DOWNLOAD_FAILED);
    tprintf("thread download term.\n");
}

void killDownloadJob(DownloadJob& job) {
    std::lock_guard<std::mutex> hold(job.toolLock);
    job.started = false;
    // The test matters: kill() with -1 would signal every process this one is allowed to signal.
    if (job.toolPid > 0) kill(job.toolPid, SIGKILL);
}

bool waitFilesSettled(DownloadJob& job, int timeoutMs) {
    std::unique_lock<std::mutex> hold(job.stateLock);
    // The condition is tested before sleeping, so a timeout of 0 simply asks for the present
    // state.
    return job.stateChanged.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] { return job.filesSettled; });
}

int waitFinalState(DownloadJob& job, int timeoutMs) {
    std::unique_lock<std::mutex> hold(job.stateLock);
    job.stateChanged.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] { return job.finalState != 0; });
    return job.finalState;
}
