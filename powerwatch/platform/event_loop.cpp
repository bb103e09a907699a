#include "event_loop.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace powerwatch {
namespace {

constexpr long kPassPauseMs = 4;
constexpr short kReadable = POLLIN | POLLERR | POLLHUP | POLLNVAL;

bool bitSet(const unsigned char* bits, unsigned bit) { return bits[bit / 8] & (1u << (bit % 8)); }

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
        ssize_t length = read(polls[i].fd, mEvents, sizeof mEvents);
        if (length > 0 && length % static_cast<ssize_t>(sizeof(input_event)) == 0) {
            handleEvents(i, static_cast<size_t>(length) / sizeof(input_event));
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

// As the input protocol asks: after SYN_DROPPED everything up to the next
// SYN_REPORT is a torn packet, and the device's state is read afresh.
void EventLoop::handleEvents(size_t device, size_t count) {
    for (size_t n = 0; n < count; ++n) {
        const input_event& event = mEvents[n];
        if (mWatch.dropping(device)) {
            if (event.type == EV_SYN && event.code == SYN_REPORT) {
                mWatch.setDropping(device, false);
                releaseMissedKeys(mWatch.polls()[device].fd);
            }
            continue;
        }
        if (event.type == EV_SYN && event.code == SYN_DROPPED) {
            mWatch.setDropping(device, true);
            continue;
        }
        mRules.handle({event.type, event.code, event.value});
    }
}

void EventLoop::releaseMissedKeys(int fd) {
    unsigned char has[KEY_MAX / 8 + 1] = {};
    unsigned char down[KEY_MAX / 8 + 1] = {};
    // Unreadable state releases nothing; an unplugged device goes on its next read.
    if (ioctl(fd, EVIOCGBIT(EV_KEY, sizeof has), has) < 0 || ioctl(fd, EVIOCGKEY(sizeof down), down) < 0) return;
    mRules.releaseMissedKeys(
        [&](uint16_t code) { return code <= KEY_MAX && bitSet(has, code) && !bitSet(down, code); });
}

}  // namespace powerwatch
