// The hall's listener ("hallmsgworker"): receives host announcements on
// UDP port 13588 while its page is active and the network is up (the
// Wi-Fi client connected or a hotspot running), checks each one and queues
// it for the page. Each page has its own listener and run flag, so a second
// hall page never stops the tab's listener.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "hall_announcement.h"

// The seam to the UI thread: the launcher's adapter pushes the user event
// that makes the page take the queue.
class HallEvents {
public:
    virtual ~HallEvents() = default;
    // 0, or -1 when it could not be pushed (the queue then waits for the next).
    virtual int announcementsQueued() = 0;
};

// Whether the hall can hear anything: the Wi-Fi monitor's last sample says
// connected, or a process named "hostapd" runs.
bool hallNetworkUp();

class HallListener {
public:
    static constexpr size_t kMaxQueued = 64;
    // Received into a buffer of kDatagramMax + 1; a longer datagram is cut.
    static constexpr size_t kDatagramMax = 1024;

    explicit HallListener(HallEvents* events) : mEvents(events) {}
    ~HallListener();  // stops the thread and waits for it

    // On: starts the thread unless it runs (waiting for one that ended).
    // Off: the thread ends within one 100 ms wait; nobody waits for it.
    void activate(bool on);
    // The run flag: set while the listener is to run. The thread clears it
    // itself when the socket cannot be bound or the network went down.
    bool running() const { return mRun.load(std::memory_order_acquire); }
    // The checked announcements in arrival order; the queue is emptied.
    std::vector<HallAnnouncement> takeQueued();

private:
    void listen();
    void receive(int socketFd);

    HallEvents* mEvents;
    std::atomic<bool> mRun{false};
    std::thread mThread;
    std::mutex mQueueLock;
    std::deque<HallAnnouncement> mQueue;
};
