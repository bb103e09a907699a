/*
 * Builds an event device out of ordinary files: a FIFO as the node, a folder with the description
 * and marker files, and one FIFO for each reader under readers/. Sending updates the description
 * and then writes the events into the queues, while failing or removing the device leaves a marker
 * and wakes the readers. What the calls share lies in the file system, so separate processes can
 * work on one instance. A reader counts as alive when its queue can be opened for writing, and
 * that same test clears away dead queues.
 */
#include "evdev_instance.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace devsim {

namespace {

constexpr char kInputDir[] = "/dev/input/";
// Writes of whole events no larger than a pipe's atomic write: a reader
// never sees part of one.
constexpr size_t kEventsPerWrite = 4096 / sizeof(input_event);

// A missing file reads as "", the same as an empty one; grabbingQueue relies on this when there is
// no grab file.
std::string readText(const std::string& path) {
    std::string text;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buf[512];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    close(fd);
    return text;
}

// The text must go out in a single write; a short count is reported as failure.
int writeText(const std::string& path, const std::string& text) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    ssize_t n = write(fd, text.data(), text.size());
    close(fd);
    return n == static_cast<ssize_t>(text.size()) ? 0 : -1;
}

std::vector<std::string> readerQueues(const std::string& instance) {
    std::vector<std::string> names;
    if (DIR* d = opendir((instance + "/readers").c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') names.push_back(e->d_name);  // hidden: still being opened
        closedir(d);
    }
    return names;
}

// A reader's queue opened for writing; -1 (and the queue removed) when its
// reader is gone.
int openQueue(const std::string& instance, const std::string& name) {
    std::string path = instance + "/readers/" + name;
    // Without O_NONBLOCK this open would wait for a reader. With it, a FIFO that nobody reads
    // fails at once with ENXIO.
    int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    // Other errors do not prove that the reader is gone, so they leave the queue in place.
    if (fd < 0 && errno == ENXIO) unlink(path.c_str());
    return fd;
}

// write() without SIGPIPE for this thread and without touching the
// process's signal handling (the uinput stand-in runs inside programs).
ssize_t writeNoSignal(int fd, const void* data, size_t size) {
    sigset_t pipe, old;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // The SIGPIPE of a failed write goes to the calling thread, so blocking it here leaves it
    // pending instead of ending the process.
    pthread_sigmask(SIG_BLOCK, &pipe, &old);
    sigset_t pending;
    sigpending(&pending);
    bool wasPending = sigismember(&pending, SIGPIPE);
    ssize_t n = write(fd, data, size);
    int err = errno;
    // The signal this write raised must be consumed before the old mask returns, or it would be
    // delivered then. One that was pending earlier is not ours and stays.
    if (n < 0 && err == EPIPE && !wasPending) {
        timespec zero{0, 0};
        sigtimedwait(&pipe, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    // The callers inspect errno for EINTR, EAGAIN and EPIPE, so the signal calls must not change
    // it.
    errno = err;
    return n;
}

int writeAll(int fd, const void* data, size_t size, int maxWaitMs) {
    const char* p = static_cast<const char*>(data);
    int waitedMs = 0;
    while (size > 0) {
        ssize_t n = writeNoSignal(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        // The wait is counted over the whole call and not reset after progress; with maxWaitMs 0
        // the first EAGAIN gives up.
        if (n < 0 && errno == EAGAIN && waitedMs < maxWaitMs) {
            usleep(1000);
            ++waitedMs;
            continue;
        }
        if (n <= 0) return -1;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

// The queue of the reader that grabs the device, "" when none does.
std::string grabbingQueue(const std::string& instance) {
    std::string holder = readText(instance + "/grab");
    if (holder.empty()) return holder;
    int fd = openQueue(instance, holder);
    if (fd < 0) return "";  // the grabbing reader is gone
    close(fd);
    return holder;
}

void wakeReaders(const std::string& instance) {
    for (const std::string& q : readerQueues(instance)) {
        int fd = openQueue(instance, q);
        if (fd < 0) continue;
        char wake = 0;
        writeAll(fd, &wake, 1, 0);  // a full queue wakes its reader anyway
        close(fd);
    }
}

bool makeFolders(const std::string& path) {
    // Starts after the leading slash: "/run/devsim" makes "/run", then "/run/devsim". Folders that
    // exist already are accepted.
    for (size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        std::string part = path.substr(0, at);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
        if (at == std::string::npos) return true;
    }
}

}  // namespace

std::string createEventInstance(const std::string& node, const EvdevDesc& desc) {
    const std::string dir = kInputDir;
    if (node.compare(0, dir.size(), dir) != 0) return "";
    std::string name = node.substr(dir.size());
    struct stat st;
    // The name must be a single path component, and a dot separates the parts of the instance
    // name. lstat also counts a dangling link as taken.
    if (name.empty() || name.find_first_of("/.") != std::string::npos || lstat(node.c_str(), &st) == 0) return "";
    // The process id and this counter keep instances of the same node apart, such as event5.321.1
    // and event5.321.2.
    static std::atomic<int> serial{0};
    std::string instance =
        std::string(kEvdevStateDir) + "/" + name + "." + std::to_string(getpid()) + "." + std::to_string(++serial);
    if (!makeFolders(instance + "/readers")) return "";
    if (writeText(instance + "/desc", formatEvdevDesc(desc)) != 0) return "";
    std::string link = std::string(kEvdevStateDir) + "/" + name;
    // symlink() fails on an existing name, so the link is made aside and renamed over the old one,
    // which swaps it in one step.
    std::string tmpLink = instance + ".link";
    if (symlink(instance.c_str(), tmpLink.c_str()) != 0 || rename(tmpLink.c_str(), link.c_str()) != 0) return "";
    if (mkfifo(node.c_str(), 0660) != 0) return "";
    return instance;
}

// The name is only looked up, not reserved; createEventInstance returns "" if the node has been
// taken by then.
std::string freeEventNode(int from) {
    for (int n = from;; ++n) {
        std::string node = std::string(kInputDir) + "event" + std::to_string(n);
        struct stat st;
        if (lstat(node.c_str(), &st) != 0) return node;
    }
}

// The description follows the device's state, replaced whole so that a
// reader never sees half of it.
void followState(const std::string& instance, const std::vector<input_event>& events) {
    std::string path = instance + "/desc";
    EvdevDesc d = parseEvdevDesc(readText(path));
    for (const input_event& e : events) applyEvdevEvent(d, e.type, e.code, e.value);
    std::string tmp = path + ".new";
    if (writeText(tmp, formatEvdevDesc(d)) == 0) rename(tmp.c_str(), path.c_str());
}

int sendToEventInstance(const std::string& instance, const std::vector<input_event>& events, int maxWaitMs) {
    // The state goes first, so a reader that gets an event and then reads the description finds
    // the event already applied.
    followState(instance, events);
    std::string holder = grabbingQueue(instance);
    int rc = 0;
    for (const std::string& q : readerQueues(instance)) {
        if (!holder.empty() && q != holder) continue;
        int fd = openQueue(instance, q);
        if (fd < 0) continue;
        // With 24-byte events, as on 64-bit Linux, 4096 / 24 gives 170 a write, so 400 events go
        // out as 170, 170 and 60.
        for (size_t at = 0; at < events.size(); at += kEventsPerWrite) {
            size_t n = std::min(kEventsPerWrite, events.size() - at);
            if (writeAll(fd, events.data() + at, n * sizeof(input_event), maxWaitMs) != 0) {
                if (errno != EPIPE) rc = -1;  // a reader that just closed is no failure
                // Only this reader's remaining events are dropped; the loop goes on to the next
                // queue.
                break;
            }
        }
        close(fd);
    }
    return rc;
}

int failEventInstance(const std::string& instance) {
    // The marker must exist before the wake-up, so that a woken reader can find it.
    if (writeText(instance + "/removed", "") != 0) return -1;
    wakeReaders(instance);
    return 0;
}

int removeEventInstance(const std::string& node, const std::string& instance) {
    int rc = writeText(instance + "/removed", "");
    // The node goes before the readers are woken, so none of them can open it again by its path.
    unlink(node.c_str());
    wakeReaders(instance);
    std::string name = node.substr(node.rfind('/') + 1);
    std::string link = std::string(kEvdevStateDir) + "/" + name;
    char target[512];
    ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
    // A newer instance of the same node may have replaced the link, so it goes only while it still
    // points here. readlink adds no terminator, hence the explicit length.
    if (n > 0 && std::string(target, static_cast<size_t>(n)) == instance) unlink(link.c_str());
    return rc;
}

int eventInstanceReaders(const std::string& instance) {
    int live = 0;
    for (const std::string& q : readerQueues(instance)) {
        int fd = openQueue(instance, q);
        if (fd >= 0) {
            ++live;
            close(fd);
        }
    }
    return live;
}

bool eventInstanceGrabbed(const std::string& instance) { return !grabbingQueue(instance).empty(); }

}  // namespace devsim
