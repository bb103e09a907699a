/*
 * Keeps the descriptor, path and dropping flag of each device in three parallel vectors, where one
 * index means the same device in all three. Entry 0 belongs to the inotify descriptor, so
 * setNotifyFd must run before the first open_device. Devices enter through open_device, called by
 * scan_dir for those already present and by read_notify for later ones. They leave by path through
 * close_device.
 */
#include "input_watch.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "device_paths.h"

namespace powerwatch {
namespace {

constexpr int kScanFlags = PRINT_ERRORS | PRINT_CHANGES | PRINT_NAMES;

std::string inputPath(const char* name) { return std::string(kInputDir) + "/" + name; }

}  // namespace

InputWatch::~InputWatch() {
    for (const pollfd& entry : mPolls) {
        if (entry.fd >= 0) close(entry.fd);
    }
}

// A negative descriptor is accepted: poll ignores such an entry and the destructor skips it, while
// the devices still start at index 1.
void InputWatch::setNotifyFd(int fd) {
    if (mPolls.empty()) {
        mPolls.push_back({fd, POLLIN, 0});
        mPaths.emplace_back();
        mDropping.push_back(false);
    } else {
        mPolls[0].fd = fd;
    }
}

int InputWatch::open_device(const char* path, int flags) {
    int fd = open(path, O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (flags & PRINT_ERRORS) fprintf(stderr, "could not open %s, %s\n", path, strerror(errno));
        return -1;
    }
    int version;
    if (ioctl(fd, EVIOCGVERSION, &version)) {
        if (flags & PRINT_ERRORS) fprintf(stderr, "could not get driver version for %s, %s\n", path, strerror(errno));
        close(fd);
        return -1;
    }
    input_id id;
    if (ioctl(fd, EVIOCGID, &id)) {
        if (flags & PRINT_ERRORS) fprintf(stderr, "could not get driver id for %s, %s\n", path, strerror(errno));
        close(fd);
        return -1;
    }
    char name[80] = "";
    char location[80] = "";
    char unique[80] = "";
    // One byte less than the buffer is offered, so the zeroed last byte still ends a name that
    // fills it. A failed or empty answer becomes an empty string.
    if (ioctl(fd, EVIOCGNAME(sizeof name - 1), name) < 1) name[0] = '\0';
    if (ioctl(fd, EVIOCGPHYS(sizeof location - 1), location) < 1) location[0] = '\0';
    if (ioctl(fd, EVIOCGUNIQ(sizeof unique - 1), unique) < 1) unique[0] = '\0';
    try {
        // Room is made in all three vectors before any of them grows, so a failed reservation
        // leaves their lengths equal and only the new descriptor to close.
        mPolls.reserve(mPolls.size() + 1);
        mPaths.reserve(mPaths.size() + 1);
        mDropping.reserve(mDropping.size() + 1);
    } catch (const std::bad_alloc&) {
        fprintf(stderr, "out of memory\n");
        close(fd);
        return -1;
    }
    // The size before the push is the index the device is about to get: with only entry 0 present,
    // this logs device 1.
    if (flags & PRINT_CHANGES) logf(mLog, "add device %zu: %s\n", mPolls.size(), path);
    if (flags & PRINT_NAMES) logf(mLog, "  name:     \"%s\"\n", name);
    mPolls.push_back({fd, POLLIN, 0});
    mPaths.emplace_back(path);
    mDropping.push_back(false);
    return 0;
}

int InputWatch::scan_dir() {
    DIR* dir = opendir(kInputDir);
    if (!dir) return -1;
    while (struct dirent* entry = readdir(dir)) {
        if (!strcmp(entry->d_name, ".") || !strcmp(entry->d_name, "..")) continue;
        std::string path = inputPath(entry->d_name);
        // A node that cannot be opened is reported and passed over; only an unreadable directory
        // makes the scan fail.
        if (open_device(path.c_str(), kScanFlags) < 0) fprintf(stderr, "open device %s fail\n", path.c_str());
    }
    closedir(dir);
    return 0;
}

int InputWatch::close_device(const char* path, int flags) {
    // Starting at 1 keeps the inotify entry from being removed. Erasing moves later devices down,
    // so after removing 2 the former 3 is 2, and a caller walking the list by index must step
    // back.
    for (size_t i = 1; i < mPolls.size(); ++i) {
        if (mPaths[i] != path) continue;
        if (flags & PRINT_CHANGES) logf(mLog, "remove device %zu: %s\n", i, path);
        close(mPolls[i].fd);
        mPolls.erase(mPolls.begin() + i);
        mPaths.erase(mPaths.begin() + i);
        mDropping.erase(mDropping.begin() + i);
        return 0;
    }
    if (flags & PRINT_ERRORS) fprintf(stderr, "remote device: %s not found\n", path);
    return -1;
}

int InputWatch::read_notify(int fd, int flags) {
    logf(mLog, "read_notify\n");
    logf(mLog, "%s %d %d\n", kInputDir, fd, flags);
    alignas(inotify_event) char buffer[512];
    ssize_t length = read(fd, buffer, sizeof buffer);
    if (length < static_cast<ssize_t>(sizeof(inotify_event))) {
        if (length < 0 && errno == EINTR) return 0;
        fprintf(stderr, "could not get event, %s\n", strerror(errno));
        return 1;
    }
    logf(mLog, "got %zd bytes of event information\n", length);
    // Records vary in size, a fixed header plus len bytes of name, so each one tells where the
    // next starts: a 16-byte header with len 16 puts it at offset 32.
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
        const inotify_event* event = reinterpret_cast<const inotify_event*>(buffer + at);
        at += sizeof(inotify_event) + event->len;
        if (event->len == 0) continue;
        std::string path = inputPath(event->name);
        if (event->mask & IN_CREATE) {
            open_device(path.c_str(), flags);
        } else {
            close_device(path.c_str(), flags);
        }
    }
    return 0;
}

}  // namespace powerwatch
