#include "downloader.h"

#include "store_paths.h"

#include "zorvik_logger.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace {

constexpr int kPassMs = 300;

// Held while a report is delivered, so a stop waits for a report under
// way; recursive, since a callback may stop its own monitor.
std::recursive_mutex sReportLock;
std::mutex sLock;  // the fields below
bool sWanted = false;
bool sAlive = false;
int sId = -1;
MonitorCallback sCallback;

void deliver(int id, const WGET_MSG& msg) {
    std::lock_guard<std::recursive_mutex> reporting(sReportLock);
    MonitorCallback callback;
    {
        std::lock_guard<std::mutex> hold(sLock);
        if (sWanted && sId == id) callback = sCallback;
    }
    // An older download's monitor never reports the log of a newer one.
    if (callback && download_current_id() == id) callback(msg);
}

void monitorThread() {
    tprintf("%s pid %u tid %u (0x%x)\n", "new thread_download_monitor:", static_cast<unsigned>(getpid()),
            static_cast<unsigned>(syscall(SYS_gettid)), static_cast<unsigned>(syscall(SYS_gettid)));
    for (;;) {
        int id;
        {
            std::lock_guard<std::mutex> hold(sLock);
            if (!sWanted) {
                sAlive = false;
                return;
            }
            id = sId;
        }
        WGET_MSG msg = rx_get_wget_msg(store_paths::kWgetLog);
        tprintf("download [%s]: size:%d   done: %dKB  %d%%\n", msg.filename, msg.length, msg.doneKB, msg.percent);
        deliver(id, msg);
        // Once its download has ended (its last progress delivered), a
        // monitor that nobody stopped stops itself.
        if (download_wait(id, 0) != 0) {
            std::lock_guard<std::mutex> hold(sLock);
            if (sId == id) {
                sWanted = false;
                sCallback = nullptr;
                sId = -1;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kPassMs));
    }
}

}  // namespace

void download_monitor_start(int id, MonitorCallback callback) {
    std::lock_guard<std::recursive_mutex> reporting(sReportLock);
    std::lock_guard<std::mutex> hold(sLock);
    sId = id;
    sCallback = std::move(callback);
    if (sWanted && sAlive) {
        tprintf("download monitor already started.\n");
        return;
    }
    sWanted = true;
    tprintf("download monitor start...\n");
    if (!sAlive) {
        sAlive = true;
        std::thread(monitorThread).detach();
    }
}

void download_monitor_stop(int id) {
    std::lock_guard<std::recursive_mutex> reporting(sReportLock);
    std::lock_guard<std::mutex> hold(sLock);
    if (sId != id) return;
    sWanted = false;
    sCallback = nullptr;
    sId = -1;
}
