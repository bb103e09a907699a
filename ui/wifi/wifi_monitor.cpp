#include "wifi_monitor.h"

#include "tool_runner.h"
#include "wifi_queries.h"
#include "wpa_cli.h"
#include "zorvik_logger.h"

#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

std::atomic<int> s_do_scan{0};
std::atomic<int> s_do_wait_dhcp{0};

namespace {

constexpr int kDhcpPollMs = 100;

struct Monitor {
    std::mutex lock;
    std::condition_variable wake;
    bool started = false;                   // s_wifi_mon_started
    WifiStatusCallback callback = nullptr;  // s_wifi_monitor_cb
    WifiHost* host = nullptr;               // set before the thread starts
    WifiMonitorTimes times;                 // likewise
    pthread_t thread{};
    bool hasThread = false;
    std::vector<int> dhcpClientsLeft;  // udhcpc runs not yet collected; the thread's own
};
Monitor sMonitor;

bool running() {
    std::lock_guard<std::mutex> hold(sMonitor.lock);
    return sMonitor.started;
}

// Waits ms or until the monitor is stopped; false when it was stopped.
bool pauseMs(int ms) {
    std::unique_lock<std::mutex> hold(sMonitor.lock);
    return !sMonitor.wake.wait_for(hold, std::chrono::milliseconds(ms), [] { return !sMonitor.started; });
}

WifiStatusCallback currentCallback() {
    std::lock_guard<std::mutex> hold(sMonitor.lock);
    return sMonitor.callback;
}

// Collects DHCP clients that ended since they were left running, so none
// stays a zombie.
void collectDhcpClients() {
    std::vector<int>& left = sMonitor.dhcpClientsLeft;
    for (size_t i = 0; i < left.size();) {
        if (tool_runner::waitUpTo(left[i], 0) == tool_runner::kStillRunning) {
            ++i;
        } else {
            left.erase(left.begin() + static_cast<long>(i));
        }
    }
}

// udhcpc returns once it has a lease; without one it would try for ever,
// so the monitor waits a bounded time and then goes on without it.
void renewDhcp(const WifiMonitorTimes& times) {
    runTool({"killall", "-9", "udhcpc"});
    if (!pauseMs(times.dhcpSettleMs)) return;
    int pid = startTool({"udhcpc", "-i", "wlan0"});
    if (pid < 0) return;
    int waited = 0;
    int status = tool_runner::kStillRunning;
    while ((status = tool_runner::waitUpTo(pid, kDhcpPollMs)) == tool_runner::kStillRunning) {
        waited += kDhcpPollMs;
        if (waited >= times.dhcpLimitMs || !running()) break;
    }
    if (status == tool_runner::kStillRunning) {
        tprintf("udhcpc still runs after %d ms, wifi monitor goes on\n", waited);
        sMonitor.dhcpClientsLeft.push_back(pid);
    }
}

void* thread_wifi_monitor(void*) {
    unsigned tid = static_cast<unsigned>(gettid());
    tprintf("%s pid %u tid %u (0x%x)\n", "new thread_wifi_monitor:", static_cast<unsigned>(getpid()), tid, tid);
    WifiHost& host = *sMonitor.host;
    const WifiMonitorTimes times = sMonitor.times;
    while (running()) {
        collectDhcpClients();
        if (host.findProcess("wpa_supplicant") > 0) {
            WPA_MSG sample = rx_get_wpa_msg();
            storeWpaMsg(sample);
            if (WifiStatusCallback callback = currentCallback()) callback(&sample);
        }
        if (s_do_scan) rx_wifi_do_scan(host, times.scanSettleMs);
        if (s_do_wait_dhcp) {
            renewDhcp(times);
            s_do_wait_dhcp = 0;
            continue;
        }
        pauseMs(times.pauseMs);
    }
    return nullptr;
}

}  // namespace

int startWifiMonitor(WifiHost& host, WifiStatusCallback callback, const WifiMonitorTimes& times) {
    storeWpaMsg(WPA_MSG{});
    std::lock_guard<std::mutex> hold(sMonitor.lock);
    sMonitor.callback = callback;
    if (sMonitor.started) {
        tprintf("wifi monitor already started.\n");
        return 0;
    }
    sMonitor.started = true;
    sMonitor.host = &host;
    sMonitor.times = times;
    tprintf("wifi monitor start...\n");
    if (pthread_create(&sMonitor.thread, nullptr, thread_wifi_monitor, nullptr) != 0) {
        sMonitor.started = false;
        sMonitor.callback = nullptr;
        return -1;
    }
    sMonitor.hasThread = true;
    return 0;
}

void stopWifiMonitor() {
    pthread_t thread;
    {
        std::lock_guard<std::mutex> hold(sMonitor.lock);
        sMonitor.started = false;
        sMonitor.callback = nullptr;
        if (!sMonitor.hasThread) return;
        sMonitor.hasThread = false;
        thread = sMonitor.thread;
    }
    sMonitor.wake.notify_all();
    // A callback that stops the monitor cannot wait for its own thread.
    if (pthread_equal(thread, pthread_self())) {
        pthread_detach(thread);
    } else {
        pthread_join(thread, nullptr);
    }
}
