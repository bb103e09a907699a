#include "event_loop.h"

#include <linux/input.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace powerwatch {
namespace {

constexpr long kPassPauseMs = 4;
constexpr short kReadable = POLLIN | POLLERR | POLLHUP | POLLNVAL;

}  // namespace

int EventLoop::run() {
    for (;;) {
        std::vector<pollfd>& polls = mWatch.polls();
        if (poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) {
            perror("poll");
            return 1;
        }
        if (polls[0].revents & POLLIN) mWatch.read_notify(polls[0].fd, mPrintFlags);
        if (readDevices() < 0) return 1;
        mClock.sleepMs(kPassPauseMs);
    }
}

int EventLoop::readDevices() {
    std::vector<pollfd>& polls = mWatch.polls();
    for (size_t i = 1; i < polls.size(); ++i) {
        if (!(polls[i].revents & kReadable)) continue;
        input_event event;
        ssize_t length = read(polls[i].fd, &event, sizeof event);
        if (length == static_cast<ssize_t>(sizeof event)) {
            mRules.handle({event.type, event.code, event.value});
            continue;
        }
        if (length < 0 && errno == EINTR) continue;
        fprintf(stderr, "could not get event\n");
        if (!mFollowHotPlug) return -1;
        // Unplugged before its delete event arrived: drop it and go on.
        std::string path = mWatch.path(i);
        mWatch.close_device(path.c_str(), mPrintFlags);
        --i;
    }
    return 0;
}

}  // namespace powerwatch
