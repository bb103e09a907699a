// The watch list of input devices: the inotify descriptor at entry 0, then
// one entry per event device, with hot-plug through /dev/input.
#pragma once

#include <poll.h>

#include <string>
#include <vector>

#include "seams.h"

namespace powerwatch {

enum PrintFlags {
    PRINT_ERRORS = 1,   // open and removal failures on standard error
    PRINT_CHANGES = 2,  // each device added or removed
    PRINT_NAMES = 4,    // each added device's name
};

class InputWatch {
public:
    explicit InputWatch(Log& log) : mLog(log) {}
    ~InputWatch();

    // Entry 0; the watch list owns the descriptor from here.
    void setNotifyFd(int fd);
    int open_device(const char* path, int flags);
    int scan_dir();
    int close_device(const char* path, int flags);
    int read_notify(int fd, int flags);

    std::vector<pollfd>& polls() { return mPolls; }
    const std::string& path(size_t index) const { return mPaths[index]; }
    size_t size() const { return mPolls.size(); }

    // Whether a device's events are being dropped up to its next
    // SYN_REPORT, after its driver reported SYN_DROPPED.
    bool dropping(size_t index) const { return mDropping[index]; }
    void setDropping(size_t index, bool on) { mDropping[index] = on; }

private:
    Log& mLog;
    std::vector<pollfd> mPolls;
    std::vector<std::string> mPaths;
    std::vector<bool> mDropping;
};

}  // namespace powerwatch
