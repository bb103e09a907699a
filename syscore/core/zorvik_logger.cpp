#include "zorvik_logger.h"

#include <pthread.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <syslog.h>
#include <unistd.h>
#include <cerrno>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

extern "C" {
char procname[64];
}

namespace {

// Lines go to the system log socket as the C library's syslog() sends
// them, one datagram each: "<PRI>Mmm dd hh:mm:ss ident[pid]: text".
// tprintf only queues a line; a writer thread sends what is queued, many
// lines to a call, so a burst of lines (a folder walk logs one per file)
// does not wait on the log reader line by line. Nothing queued is lost
// at exit: the exit handler sends the rest before the process ends. A
// forked child, and a process past its exit handler, send each line at
// once, since no writer runs for them.
constexpr char kLogSocket[] = "/dev/log";
constexpr int kPriority = LOG_USER | LOG_DEBUG;
// Lines queued before tprintf waits for the writer: a bound on memory.
constexpr size_t kMaxQueuedBytes = 1 << 20;
// Datagrams handed to the kernel in one call.
constexpr unsigned kBatch = 64;

struct Line {
    time_t when;
    std::string text;
};

struct SyslogState {
    std::mutex lock;
    std::condition_variable wake;  // the writer: lines queued, or stop
    std::condition_variable room;  // tprintf: the queue was taken
    std::vector<Line> queued;
    size_t queuedBytes = 0;
    size_t inFlight = 0;  // lines taken by the writer, not yet sent
    bool writerRunning = false;
    bool writerIdle = false;
    bool stop = false;
    bool direct = false;  // no writer: each line is sent at once
    std::thread writer;
    // The socket and the header: used under sendLock, by the writer or a
    // line sent at once.
    std::mutex sendLock;
    int fd = -1;
    pid_t pid = 0;
    time_t headerTime = -1;
    char header[128];
    size_t headerLength = 0;
};

// Never destroyed: threads may log while static objects are torn down.
SyslogState& state() {
    static SyslogState* s = new SyslogState;
    return *s;
}

int sToSyslog = 0;
bool sHandlersSet = false;

// Reads the kernel's name of process pid; dest keeps its content when the
// name cannot be read.
void getProcName(int pid, char* dest, int size) {
    char path[128];
    snprintf(path, sizeof path, "/proc/%d/comm", pid);
    FILE* file = fopen(path, "r");
    if (!file) return;
    // The line reader's limit of size - 1 keeps at most size - 2 characters.
    char line[64];
    int limit = size - 1 < static_cast<int>(sizeof line) ? size - 1 : static_cast<int>(sizeof line);
    if (limit > 1 && fgets(line, limit, file)) {
        size_t len = strlen(line);
        if (len > 0 && line[len - 1] == '\n') line[len - 1] = '\0';
        memcpy(dest, line, strlen(line) + 1);
    }
    fclose(file);
}

void closeSocket(SyslogState& s) {
    if (s.fd >= 0) close(s.fd);
    s.fd = -1;
}

bool connectSocket(SyslogState& s) {
    if (s.fd >= 0) return true;
    s.fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s.fd < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    memcpy(addr.sun_path, kLogSocket, sizeof kLogSocket);
    if (connect(s.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return true;
    closeSocket(s);
    return false;
}

// "<PRI>Mmm dd hh:mm:ss ident[pid]: " for lines of second when; the month
// in English whatever the locale, as the C library writes it.
const char* headerFor(SyslogState& s, time_t when, size_t* length) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (when != s.headerTime) {
        struct tm local;
        localtime_r(&when, &local);
        int n = snprintf(s.header, sizeof s.header, "<%d>%s %2d %02d:%02d:%02d %s[%d]: ", kPriority,
                         kMonths[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, procname,
                         static_cast<int>(s.pid));
        s.headerLength = n < 0 ? 0 : static_cast<size_t>(n) < sizeof s.header ? n : sizeof s.header - 1;
        s.headerTime = when;
    }
    *length = s.headerLength;
    return s.header;
}

// Sends lines in order, kBatch datagrams to a call. A log socket that went
// away (its reader restarted) is connected again once; lines that still
// cannot go are dropped, as the C library drops them, and so is a line
// too long for a datagram.
void sendLines(SyslogState& s, const Line* lines, size_t count) {
    bool retried = false;
    size_t done = 0;
    while (done < count) {
        if (!connectSocket(s)) return;
        mmsghdr messages[kBatch];
        iovec parts[kBatch][2];
        unsigned n = 0;
        for (; n < kBatch && done + n < count; ++n) {
            const Line& line = lines[done + n];
            size_t headerLength = 0;
            const char* header = headerFor(s, line.when, &headerLength);
            // The lines of one call share the header of their second.
            parts[n][0] = {const_cast<char*>(header), headerLength};
            parts[n][1] = {const_cast<char*>(line.text.data()), line.text.size()};
            messages[n] = {};
            messages[n].msg_hdr.msg_iov = parts[n];
            messages[n].msg_hdr.msg_iovlen = 2;
            if (n + 1 < kBatch && done + n + 1 < count && lines[done + n + 1].when != line.when) {
                ++n;
                break;  // the next second's header would overwrite this one
            }
        }
        int sent = sendmmsg(s.fd, messages, n, MSG_NOSIGNAL);
        if (sent > 0) {
            done += static_cast<size_t>(sent);
            retried = false;
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && errno == EMSGSIZE) {
            ++done;  // too long for one datagram: that line alone is lost
            continue;
        }
        closeSocket(s);
        if (retried) return;
        retried = true;
    }
}

void writerLoop() {
    // Its own name, not the one of the thread that logged first.
    pthread_setname_np(pthread_self(), "logwriter");
    SyslogState& s = state();
    std::vector<Line> taken;
    std::unique_lock<std::mutex> guard(s.lock);
    for (;;) {
        s.writerIdle = true;
        s.wake.wait(guard, [&s] { return !s.queued.empty() || s.stop; });
        s.writerIdle = false;
        if (s.queued.empty()) break;  // stopped, and everything sent
        taken.swap(s.queued);
        s.queuedBytes = 0;
        s.inFlight = taken.size();
        s.room.notify_all();
        guard.unlock();
        {
            std::lock_guard<std::mutex> sending(s.sendLock);
            sendLines(s, taken.data(), taken.size());
        }
        taken.clear();
        guard.lock();
        s.inFlight = 0;
        s.room.notify_all();
    }
    s.writerRunning = false;
    s.room.notify_all();
}

// From the exit handler on, each line goes at once, after the writer sent
// every line queued before.
void stopWriter() {
    SyslogState& s = state();
    std::thread writer;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        s.direct = true;
        if (!s.writerRunning) return;
        s.stop = true;
        writer.swap(s.writer);
    }
    s.wake.notify_one();
    writer.join();
}

void sendAtExit() { stopWriter(); }

// Fork while another thread holds a lock of the log: the child gets the
// locks free and no writer, so it sends its lines itself.
void lockForFork() {
    state().lock.lock();
    state().sendLock.lock();
}
void unlockInParent() {
    state().sendLock.unlock();
    state().lock.unlock();
}
void resetInChild() {
    SyslogState& s = state();
    s.sendLock.unlock();
    s.lock.unlock();
    // Nobody waits on them here; the parent's waiters are not in this process.
    new (&s.wake) std::condition_variable;
    new (&s.room) std::condition_variable;
    // The parent's writer does not run here: its record is dropped, not joined.
    new (&s.writer) std::thread;
    s.writerRunning = false;
    s.stop = false;
    s.direct = true;
    s.queued.clear();  // the parent sends them
    s.queuedBytes = 0;
    s.inFlight = 0;
    s.pid = getpid();
    s.headerTime = -1;
}

void queueLine(const char* format, va_list args) {
    Line line;
    line.when = time(nullptr);
    char text[512];
    va_list copy;
    va_copy(copy, args);
    int n = vsnprintf(text, sizeof text, format, copy);
    va_end(copy);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof text) {
        line.text.assign(text, static_cast<size_t>(n));
    } else {
        line.text.resize(static_cast<size_t>(n) + 1);
        vsnprintf(&line.text[0], line.text.size(), format, args);
        line.text.resize(static_cast<size_t>(n));
    }
    SyslogState& s = state();
    std::unique_lock<std::mutex> guard(s.lock);
    for (;;) {
        if (s.direct) {
            // After the lines the writer still has, in their order.
            s.room.wait(guard, [&s] { return !s.writerRunning; });
            guard.unlock();
            std::lock_guard<std::mutex> sending(s.sendLock);
            sendLines(s, &line, 1);
            return;
        }
        if (s.queuedBytes < kMaxQueuedBytes) break;
        s.room.wait(guard);
    }
    if (!s.writerRunning) {
        s.writerRunning = true;
        s.writerIdle = false;
        s.writer = std::thread(writerLoop);
    }
    s.queuedBytes += line.text.size();
    s.queued.push_back(std::move(line));
    const bool wake = s.writerIdle;
    guard.unlock();
    if (wake) s.wake.notify_one();
}

}  // namespace

extern "C" void initLogger(int tosyslog) {
    if (!tosyslog) flushLogger();
    sToSyslog = tosyslog;
    if (!tosyslog) return;
    SyslogState& s = state();
    {
        // Not while the writer makes a header of them.
        std::lock_guard<std::mutex> sending(s.sendLock);
        getProcName(getpid(), procname, sizeof procname);
        s.pid = getpid();
        s.headerTime = -1;
    }
    std::lock_guard<std::mutex> guard(s.lock);
    if (sHandlersSet) return;
    sHandlersSet = true;
    pthread_atfork(lockForFork, unlockInParent, resetInChild);
    atexit(sendAtExit);
}

extern "C" void flushLogger(void) {
    SyslogState& s = state();
    std::unique_lock<std::mutex> guard(s.lock);
    s.room.wait(guard, [&s] { return (s.queued.empty() && s.inFlight == 0) || !s.writerRunning; });
}

extern "C" void tprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    if (sToSyslog)
        queueLine(format, args);
    else
        vprintf(format, args);
    va_end(args);
}

extern "C" unsigned long systemms(void) {
    struct timeval now;
    gettimeofday(&now, nullptr);
    return static_cast<unsigned long>(now.tv_sec) * 1000UL + static_cast<unsigned long>(now.tv_usec) / 1000UL;
}
