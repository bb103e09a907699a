/*
 * Receives hall announcements by UDP on a worker thread and hands them to the page through a
 * bounded queue. activate() starts and stops the worker by way of mRun, which the worker polls
 * between short waits. Each datagram is parsed and checked before it is queued under mQueueLock,
 * then an event tells the page to call takeQueued(). The worker also ends itself when the network
 * goes away.
 */
#include "hall_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "log_text.h"
#include "process_scan.h"
#include "wifi_status.h"
#include "zorvik_logger.h"

namespace {

// Bounds how long a quiet socket can delay the worker's next look at mRun, and so how long a join
// waits for it.
constexpr int kWaitMs = 100;

int openSocket() {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        tprintf("socket creation failed: %s\n", strerror(errno));
        return -1;
    }
    const int on = 1;
    if (setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) tprintf("set socket to broadcast mode fail\n");
    struct sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(kHallPort);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        tprintf("bind failed: %s\n", strerror(errno));
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// Either a finished Wi-Fi connection or a running hostapd is enough.
bool hallNetworkUp() { return readWpaMsg().stage == WIFI_STAGE_CONNECTED || process_scan::findProgram("hostapd") >= 0; }

HallListener::~HallListener() {
    mRun.store(false, std::memory_order_release);
    if (mThread.joinable()) mThread.join();
}

void HallListener::activate(bool on) {
    tprintf("HallMenu activate %d, messagerun %d, %s message thread\n", on ? 1 : 0, running() ? 1 : 0,
            on ? "start" : "stop");
    if (!on) {
        // Only asks the worker to end; the join is left to the next start or the destructor, so
        // switching off does not block the caller.
        mRun.store(false, std::memory_order_release);
        return;
    }
    if (running()) return;
    // The old worker must be gone before mRun is set again, or it could miss the stop and this
    // join would not return. Assigning to a std::thread that is still joinable would also end the
    // program.
    if (mThread.joinable()) mThread.join();
    mRun.store(true, std::memory_order_release);
    mThread = std::thread([this] { listen(); });
}

// Copying and clearing under one lock means no announcement is lost or handed out twice.
std::vector<HallAnnouncement> HallListener::takeQueued() {
    std::lock_guard<std::mutex> hold(mQueueLock);
    std::vector<HallAnnouncement> taken(mQueue.begin(), mQueue.end());
    mQueue.clear();
    return taken;
}

void HallListener::listen() {
    tprintf("hall message worker begin %d\n", running() ? 1 : 0);
    const int fd = openSocket();
    if (fd < 0) {
        // The flag stays set: only leaving the tab and coming back tries again.
        tprintf("hall message worker end\n");
        return;
    }
    bool networkDown = false;
    while (true) {
        if (!hallNetworkUp()) {
            networkDown = true;
            break;
        }
        struct pollfd pfd = {fd, POLLIN, 0};
        const int ready = poll(&pfd, 1, kWaitMs);
        if (!running()) break;
        // An interrupted wait is no error; the loop simply turns again.
        if (ready < 0 && errno != EINTR) {
            tprintf("poll %d, returned %d\n", 1, ready);
            break;
        }
        if (ready > 0) receive(fd);
    }
    if (networkDown) {
        // Clearing the flag lets a later activate(true) start a new worker instead of returning
        // early.
        mRun.store(false, std::memory_order_release);
        tprintf("wifi is not connected (stat=%d), quit message thread\n", readWpaMsg().stage);
    }
    close(fd);
    tprintf("hall message worker end\n");
}

void HallListener::receive(int socketFd) {
    char bytes[kDatagramMax + 1];
    const ssize_t got = recv(socketFd, bytes, kDatagramMax, 0);
    // An empty datagram and a receive error are both skipped, and the loop goes on.
    if (got <= 0) return;
    const std::string_view text(bytes, static_cast<size_t>(got));
    cJSON* object = cJSON_ParseWithLength(bytes, static_cast<size_t>(got));
    tprintf("new message %s %p\n", logSafeText(text).c_str(), static_cast<void*>(object));
    HallAnnouncement announcement;
    const bool usable = object && readAnnouncement(object, announcement);
    // The announcement holds its own copies of the texts, so the JSON tree can go before it is
    // queued.
    cJSON_Delete(object);
    if (!usable) return;
    {
        std::lock_guard<std::mutex> hold(mQueueLock);
        // A full queue drops the newcomer and keeps the older entries, and no event is sent for
        // it.
        if (mQueue.size() >= kMaxQueued) {
            tprintf("hall queue full, announcement of %s dropped\n", logSafeText(announcement.label).c_str());
            return;
        }
        mQueue.push_back(announcement);
    }
    // Sent after the lock is released, so a page reacting at once does not have to wait for the
    // queue.
    if (mEvents && mEvents->announcementsQueued() != 0) tprintf("%s Failed to push SDL event\n", "onNewMessage");
}
